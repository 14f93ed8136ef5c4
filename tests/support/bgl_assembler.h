#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/instructions.h"
#include "core/word_writer.h"

namespace quorvel::testing {

// Writes code the way the FS2000 SDK's macro file does, from the program's
// instruction table: an instruction by its name and its words, a distance
// to a label counted from the instruction's first byte.
class BglAssembler {
public:
    // name, then its words (a distance written by Label() in its place).
    BglAssembler& Op(std::string_view name, std::initializer_list<std::uint16_t> words = {}) {
        Opcode(name);
        for (const std::uint16_t word : words) out_.Word(word);
        return *this;
    }
    // name, a 16-bit distance to label, then its other words.
    BglAssembler& To(std::string_view name, const std::string& label, std::initializer_list<std::uint16_t> words = {}) {
        const std::size_t start = out_.size();
        Opcode(name);
        fixups_.push_back({start, out_.size(), label});
        out_.Word(0);
        for (const std::uint16_t word : words) out_.Word(word);
        return *this;
    }
    BglAssembler& Label(const std::string& label) {
        labels_[label] = out_.size();
        return *this;
    }
    std::string Bytes() const {
        std::string bytes = out_.bytes();
        for (const Fixup& fixup : fixups_) {
            const auto distance = static_cast<std::uint16_t>(labels_.at(fixup.label) - fixup.start);
            bytes[fixup.at] = static_cast<char>(distance & 0xFF);
            bytes[fixup.at + 1] = static_cast<char>(distance >> 8);
        }
        return bytes;
    }

private:
    void Opcode(std::string_view name) {
        for (const InstructionInfo& info : InstructionTable()) {
            if (info.name == name) return out_.Word(info.word);
        }
        throw std::invalid_argument("no instruction " + std::string(name));
    }

    struct Fixup {
        std::size_t start;
        std::size_t at;
        std::string label;
    };
    WordWriter out_;
    std::map<std::string, std::size_t> labels_;
    std::vector<Fixup> fixups_;
};

// beacnt, rpfuel, xv and zv: globals the SDK's macros read and write.
inline constexpr std::uint16_t kBeaconCounter = 0x0282;
inline constexpr std::uint16_t kRefuelFlag = 0x0288;
inline constexpr std::uint16_t kEyeX = 0x037E;
inline constexpr std::uint16_t kEyeZ = 0x0386;

// GENERIC_BEACON: a green flash on bits 0-1 of beacnt, a white one on bits 8-9.
inline std::string GenericBeacon() {
    return BglAssembler()
        .To("mask", "white", {kBeaconCounter, 0x0003})
        .Op("lcolor", {0xF010})
        .To("jump", "on")
        .Label("white")
        .To("mask", "off", {kBeaconCounter, 0x0300})
        .Op("lcolor", {0xF015})
        .Label("on")
        .Op("pnt", {0, 0, 0})
        .Label("off")
        .Bytes();
}

// GENERIC_FUEL_BOX: a yellow outline, and rpfuel set while the eye is over the ramp.
inline std::string GenericFuelBox() {
    const auto negative = [](int value) { return static_cast<std::uint16_t>(value); };
    return BglAssembler()
        .Op("lcolor", {0xF009})
        .Op("brightness", {0x7FFF})
        .Op("spnt", {negative(-128), 0, negative(-188)})
        .Op("cpnt", {negative(-128), 0, 152})
        .Op("cpnt", {176, 0, 152})
        .Op("spnt", {122, 0, negative(-12)})
        .Op("cpnt", {negative(-128), 0, negative(-12)})
        .To("range", "end", {kEyeX, negative(-261), 255})
        .To("range", "end", {kEyeZ, negative(-261), 257})
        .Op("setwrd", {kRefuelFlag, 1})
        .Label("end")
        .Bytes();
}

}  // namespace quorvel::testing

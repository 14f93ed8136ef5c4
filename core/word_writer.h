#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/encodings.h"

namespace quorvel {

// The 16-bit word at offset of an SDL image, low byte first; offset + 1 must lie inside it.
inline std::uint16_t WordAt(std::string_view bytes, std::size_t offset) {
    const auto low = static_cast<std::uint8_t>(bytes[offset]);
    const auto high = static_cast<std::uint8_t>(bytes[offset + 1]);
    return static_cast<std::uint16_t>(high << 8 | low);
}

// Appends 16-bit words, low byte first, to a growing SDL image.
class WordWriter {
public:
    void Word(std::uint16_t value) {
        Bytes(WordBytes{static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
    }
    // A word written as hex text in the program's files ("0BC8").
    void HexWord(std::string_view text) { Bytes(ParseHexWord(text)); }
    // A computed number, by the word output path.
    void Number(double value) { Bytes(WordOfNumber(value)); }
    // Bytes kept as they were read, such as hand-written code.
    void Raw(std::string_view bytes) { bytes_ += bytes; }
    void Bytes(WordBytes word) {
        bytes_ += static_cast<char>(word.low);
        bytes_ += static_cast<char>(word.high);
    }

    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace quorvel

#include "sdl/build/sdl_listing.h"

#include <sstream>
#include <vector>

#include "sdl/build/build_form.h"
#include "sdl/code/disassembler.h"

namespace quorvel {
namespace {

struct ItemCode {
    std::string heading;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The part of a file's disassembly that lies in [begin, end).
Disassembly Slice(const Disassembly& whole, std::size_t begin, std::size_t end) {
    Disassembly part;
    for (const auto& instruction : whole.instructions) {
        if (instruction.offset >= begin && instruction.offset < end) part.instructions.push_back(instruction);
    }
    for (const auto& error : whole.errors) {
        if (error.offset >= begin && error.offset < end) part.errors.push_back(error);
    }
    return part;
}

// A range's limits and a mask's bits as the user types them, in decimal.
std::string DecimalNote(const DecodedInstruction& instruction) {
    const auto& operands = instruction.operands;
    if (instruction.name == "range" && operands.size() == 4) {
        return "   limits " + std::to_string(operands[2]) + " to " + std::to_string(operands[3]);
    }
    if (instruction.name == "mask" && operands.size() == 3) return "   mask " + std::to_string(operands[2]);
    return {};
}

std::string Listing(const Disassembly& code) {
    std::string lines;
    for (const auto& instruction : code.instructions) {
        lines += FormatInstruction(instruction) + DecimalNote(instruction) + "\n";
    }
    return lines + FormatListing(Disassembly{{}, code.errors});
}

// An item's name with the condition its code tests: "Night (FALSE)". Timers
// and animations run whatever the condition, so they show their name alone.
std::string Heading(SdlKind kind, const BuildItem& item, const MacroLibrary& library) {
    if (item.IsCode()) return "Code (" + std::to_string(item.code.size()) + " bytes)";
    const bool tested = ReadyLineOf(library, kind, item) != item.name;
    return tested ? item.name + " " + item.condition : item.name;
}

std::string Indented(const std::string& lines) {
    std::istringstream in(lines);
    std::string indented;
    for (std::string line; std::getline(in, line);) indented += "  " + line + "\n";
    return indented;
}

}  // namespace

std::string ListSdl(SdlKind kind, const BuildList& buildList, const MacroLibrary& library, MotionFileSource& motions) {
    // Every item makes its fragment alone, so the file is the items' code end to end.
    std::string bytes;
    std::vector<ItemCode> items;
    for (const BuildItem& item : buildList.items) {
        const BuildList single{{item}, buildList.limits};
        const std::size_t begin = bytes.size();
        bytes += AssembleSdlBytes(kind, single, library, motions);
        items.push_back({Heading(kind, item, library), begin, bytes.size()});
    }
    const Disassembly whole = Disassemble(bytes);
    std::string listing;
    for (const ItemCode& item : items) {
        if (!listing.empty()) listing += "\n";
        listing += item.heading + "\n";
        const std::string code = Listing(Slice(whole, item.begin, item.end));
        listing += code.empty() ? "  (no code)\n" : Indented(code);
    }
    listing += "\nTotal size: " + std::to_string(bytes.size()) + " bytes\n";
    return listing;
}

}  // namespace quorvel

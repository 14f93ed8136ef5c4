/*
 * Lists an SDL build item by item: each item is assembled alone to find its byte range, and the
 * fragments are joined into one file. That file is disassembled once, and each item's range is cut
 * out of the result, formatted and indented under the item's name, followed by the total size.
 */
#include "sdl/sdl_listing.h"

#include <sstream>
#include <vector>

#include "sdl/disassembler.h"

namespace quorvel {
namespace {

// An item's name and its byte range [begin, end) in the joined code.
struct ItemCode {
    std::string name;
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
        // Errors go to the item whose range holds their offset, so a bad distance is listed under
        // the item it belongs to.
        if (error.offset >= begin && error.offset < end) part.errors.push_back(error);
    }
    return part;
}

std::string Indented(const std::string& lines) {
    std::istringstream in(lines);
    std::string indented;
    // Every line gets two spaces and a line end, including a last line that had none.
    for (std::string line; std::getline(in, line);) indented += "  " + line + "\n";
    return indented;
}

}  // namespace

std::string ListSdl(SdlKind kind, const BuildList& buildList, const MacroLibrary& library, MotionFileSource& motions) {
    // Every item makes its fragment alone, so the file is the items' code end to end.
    std::string bytes;
    std::vector<ItemCode> items;
    for (const BuildItem& item : buildList.items) {
        // A build list with only this item, keeping the original limits.
        const BuildList single{{item}, buildList.limits};
        const std::size_t begin = bytes.size();
        bytes += AssembleSdlBytes(kind, single, library, motions);
        items.push_back({item.name, begin, bytes.size()});
    }
    const Disassembly whole = Disassemble(bytes);
    std::string listing;
    for (const ItemCode& item : items) {
        // A blank line separates items, with none before the first.
        if (!listing.empty()) listing += "\n";
        listing += item.name + "\n";
        const std::string code = FormatListing(Slice(whole, item.begin, item.end));
        // An item whose range holds no instruction and no error shows "(no code)".
        listing += code.empty() ? "  (no code)\n" : Indented(code);
    }
    // The total is the sum of the fragments' sizes.
    listing += "\nTotal size: " + std::to_string(bytes.size()) + " bytes\n";
    return listing;
}

}  // namespace quorvel

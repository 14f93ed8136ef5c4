#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct DecodedInstruction {
    std::size_t offset = 0;
    std::uint16_t word = 0;
    std::string_view name;
    std::vector<std::uint16_t> operands;
    // Where the instruction's distance lands, counted from its first byte.
    std::optional<std::size_t> target;
};

struct StructureError {
    std::size_t offset = 0;
    std::string text;
};

struct Disassembly {
    std::vector<DecodedInstruction> instructions;
    // Empty when every word is known, no instruction is cut short and every
    // distance lands on an instruction's first byte or exactly at the end.
    std::vector<StructureError> errors;

    bool ok() const { return errors.empty(); }
};

// Decodes SDL bytes up to the end or the first unknown or truncated word.
Disassembly Disassemble(std::string_view bytes);

// One line per instruction: offset, name, operands in hex and the distance's
// landing offset; then one line per structure error.
std::string FormatListing(const Disassembly& disassembly);

// The listing line of one instruction, without its line end.
std::string FormatInstruction(std::size_t offset, std::string_view name, const std::vector<std::uint16_t>& operands,
                              std::optional<std::size_t> target);

// Writes FormatListing(Disassemble(bytes)) to out as it decodes, keeping
// no more than a bit for every word of the file; gives the number of errors.
std::size_t WriteListing(std::string_view bytes, std::ostream& out);

}  // namespace quorvel

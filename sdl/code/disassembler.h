#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/instructions.h"

namespace quorvel {

struct DecodedInstruction {
    std::size_t offset = 0;
    std::uint16_t word = 0;
    std::string_view name;
    // The words after the opcode, up to kMaxShownWords of them.
    std::vector<std::uint16_t> operands;
    // Where its distances land, counted from its first byte: the one
    // distance, or for "case" the fall-through and then each case.
    std::vector<std::ptrdiff_t> targets;
    std::size_t length = 0;
    InstructionKind kind = InstructionKind::Drawing;
    std::string_view layout;
};

// A listing shows this many words of an instruction; longer ones say how
// many more they hold.
inline constexpr std::size_t kMaxShownWords = 24;

struct StructureError {
    std::size_t offset = 0;
    std::string text;
};

// The instruction at offset, or why there is none (unknown word, no length
// known, cut short, a length word too small).
std::variant<DecodedInstruction, StructureError> DecodeInstruction(std::string_view bytes, std::size_t offset);

struct Disassembly {
    std::vector<DecodedInstruction> instructions;
    // Empty when every word is known, no instruction is cut short and every
    // distance lands on an instruction's first byte or exactly at the end.
    std::vector<StructureError> errors;
    // Bytes after the end-of-code word (0000), not read as code.
    std::size_t bytesAfterEnd = 0;

    bool ok() const { return errors.empty(); }
};

// Decodes SDL bytes up to the end, the end-of-code word or the first word
// that cannot be decoded.
Disassembly Disassemble(std::string_view bytes);

// One line per instruction: offset, name, operands in hex and the distances'
// landing offsets; then one line per structure error.
std::string FormatListing(const Disassembly& disassembly);

// The listing line of one instruction, without its line end.
std::string FormatInstruction(const DecodedInstruction& instruction);

// How a build list shows an item of hand-written code: "Code (16 bytes):
// lcolor F010; jump FFF0" with its first few instructions.
std::string DescribeCode(std::string_view code);

// Writes FormatListing(Disassemble(bytes)) to out as it decodes, keeping
// no more than a bit for every word of the file; gives the number of errors.
std::size_t WriteListing(std::string_view bytes, std::ostream& out);

}  // namespace quorvel

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quorvel {

// The simulator instruction words the program writes. Every generator, the
// assembler and the disassembler name an opcode through this table only.
namespace op {
inline constexpr std::uint16_t kRangeTest = 0x0024;      // distance, variable, low, high
inline constexpr std::uint16_t kMaskTest = 0x0039;       // distance, variable, mask
inline constexpr std::uint16_t kJump = 0x000D;           // distance
inline constexpr std::uint16_t kReturn = 0x0022;         //
inline constexpr std::uint16_t kTransformCall = 0x0046;  // distance, nine operands
inline constexpr std::uint16_t kVariableBase = 0x009F;   // two words: base override for the next test
inline constexpr std::uint16_t kSetGlobal = 0x007E;      // variable, value
}  // namespace op

struct InstructionInfo {
    std::uint16_t word;
    std::string_view name;
    int operandCount;
    // Index of the operand that is a jump distance (counted from the
    // instruction's first byte), or -1.
    int distanceOperand;
};

std::span<const InstructionInfo> InstructionTable();
std::optional<InstructionInfo> FindInstruction(std::uint16_t word);

}  // namespace quorvel

/*
 * Holds a fixed table of instruction descriptions and finds an entry by its opcode word.
 */
#include "core/instructions.h"

#include <array>

namespace quorvel {
namespace {

constexpr std::array<InstructionInfo, 7> kInstructions = {{
    {op::kRangeTest, "range", 4, 0},
    {op::kMaskTest, "mask", 3, 0},
    {op::kJump, "jump", 1, 0},
    {op::kReturn, "return", 0, -1},
    {op::kTransformCall, "transform", 10, 0},
    {op::kVariableBase, "varbase", 2, -1},
    {op::kSetGlobal, "setglobal", 2, -1},
}};

}  // namespace

std::span<const InstructionInfo> InstructionTable() { return kInstructions; }

// Searches the table in order and returns a copy of the first match, or nothing for a word the
// table lacks.
std::optional<InstructionInfo> FindInstruction(std::uint16_t word) {
    for (const auto& info : kInstructions) {
        if (info.word == word) return info;
    }
    return std::nullopt;
}

}  // namespace quorvel

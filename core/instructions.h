#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quorvel {

// The simulator instruction words the program writes. Every generator, the
// assembler and the disassembler name an opcode through this table only.
namespace op {
inline constexpr std::uint16_t kEndOfCode = 0x0000;      //
inline constexpr std::uint16_t kRangeTest = 0x0024;      // distance, variable, low, high
inline constexpr std::uint16_t kMaskTest = 0x0039;       // distance, variable, mask
inline constexpr std::uint16_t kJump = 0x000D;           // distance
inline constexpr std::uint16_t kReturn = 0x0022;         //
inline constexpr std::uint16_t kTransformCall = 0x0046;  // distance, nine operands
inline constexpr std::uint16_t kVariableBase = 0x009F;   // two words: base override for the next variable read
inline constexpr std::uint16_t kSetGlobal = 0x007E;      // variable, value
// Further words the interpreter and the decoder tell apart.
inline constexpr std::uint16_t kCase = 0x0003;          // count, variable, fall-through distance, distances
inline constexpr std::uint16_t kCall = 0x0023;          // distance
inline constexpr std::uint16_t kCall32 = 0x008A;        // 32-bit distance
inline constexpr std::uint16_t kJump32 = 0x0088;        // 32-bit distance
inline constexpr std::uint16_t kInRanges2 = 0x001C;     // distance, two ranges
inline constexpr std::uint16_t kInRanges3 = 0x0021;     // distance, three ranges
inline constexpr std::uint16_t kInstanceCall = 0x0033;  // distance, pitch, bank, heading
inline constexpr std::uint16_t kSetWord = 0x0026;       // variable, value
inline constexpr std::uint16_t kOwnToGlobal = 0x004D;   // global, own variable to copy
inline constexpr std::uint16_t kGlobalToOwn = 0x004E;   // own variable, global to copy
inline constexpr std::uint16_t kMoveWord = 0x004F;      // to, from
inline constexpr std::uint16_t kPoint = 0x0037;         // x, y, z
}  // namespace op

// What running an instruction means to the interpreter.
enum class InstructionKind {
    Flow,      // jumps, calls, returns, tests: followed
    Variable,  // writes or copies a variable: done
    Drawing,   // draws, colours, scales, marks: stepped over
    Stops,     // depends on the viewer, the scenery database or 32-bit state: the run stops there
};

// One FS98/FS2000 BGL instruction. Its length in bytes is
// head + unit * (the word at countWord, the opcode being word 0), or head
// alone when unit is 0; head and unit both 0 mean no reference gives a
// length, so code cannot be read past it.
// layout has one letter for each word after the opcode in the head:
//   d  signed 16-bit distance, counted from the instruction's first byte
//   D  low word of a signed 32-bit distance (its high word follows as h)
//   h  high word of a 32-bit value
//   v  variable
//   s  signed 16-bit value
//   a  angle, 65536 to the turn
//   n  the count or length that sets the instruction's length
//   w  any other word (colours, flags, indexes, parts of 32-bit values)
// Words past the head (the counted part) are vertex indexes, texture
// coordinates or data, except in "case", where they are distances.
struct InstructionInfo {
    std::uint16_t word;
    std::string_view name;
    std::uint16_t head;
    std::uint8_t unit;
    std::uint8_t countWord;
    std::string_view layout;
    InstructionKind kind;
    // The macro of the FS2000 SDK's bglc.asm that writes it, and where the
    // other references differ.
    std::string_view note;

    bool LengthKnown() const { return head != 0 || unit != 0; }
    // The position in layout of the distance, or nothing.
    std::optional<std::size_t> DistanceWord() const;
    bool LongDistance() const;
};

std::span<const InstructionInfo> InstructionTable();
std::optional<InstructionInfo> FindInstruction(std::uint16_t word);

}  // namespace quorvel

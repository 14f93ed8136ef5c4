/*
 * Decodes SDL bytes into instructions and checks that every distance lands on an instruction. Walk
 * drives DecodeAt from offset 0, moving by each instruction's length, and stops at the end or at
 * the first word it cannot decode, leaving that reason in stop. Disassemble keeps every decoded
 * instruction, then checks the targets with a binary search over their offsets. WriteListing
 * writes each line as it decodes and marks the start offsets in a bit vector, then walks the
 * decoded part a second time to check the targets. Both put the stop error after the target
 * errors, and both format lines with AppendInstructionLine.
 */
#include "sdl/disassembler.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/instructions.h"
#include "core/word_writer.h"

namespace quorvel {
namespace {

// Size of WriteListing's fixed operand buffer, filled once for each instruction.
constexpr std::size_t kMaxOperands = 10;
// When operands follow, the name is padded so that they start this many characters from the line's
// start.
constexpr std::size_t kOperandColumn = 16;

// Zero-padded uppercase hex of at least digits digits: Hex(0x1F, 4) gives "001F".
std::string Hex(std::size_t value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*zX", digits, value);
    return text;
}

void AppendHex(std::string& line, std::size_t value) {
    char text[32];
    // Appends in place without building a temporary string; values above 0xFFFF take more than
    // four digits.
    const int length = std::snprintf(text, sizeof text, "%04zX", value);
    line.append(text, static_cast<std::size_t>(length));
}

// One instruction as it lies in the file, operands still in place.
struct RawInstruction {
    std::size_t offset = 0;
    std::uint16_t word = 0;
    InstructionInfo info{};

    // One word for the instruction and one per operand: three operands give 8 bytes.
    std::size_t Length() const { return 2 + 2 * static_cast<std::size_t>(info.operandCount); }
    std::uint16_t Operand(std::string_view bytes, int i) const {
        return WordAt(bytes, offset + 2 + 2 * static_cast<std::size_t>(i));
    }
    // The operand is an unsigned 16-bit value added to the instruction's own offset, so a distance
    // only reaches forward, at most 65535 bytes.
    std::optional<std::size_t> Target(std::string_view bytes) const {
        if (info.distanceOperand < 0) return std::nullopt;
        return offset + Operand(bytes, info.distanceOperand);
    }
};

// Decodes the instruction at offset, or says why it cannot.
std::optional<RawInstruction> DecodeAt(std::string_view bytes, std::size_t offset,
                                       std::optional<StructureError>& stop) {
    // Walk calls this only with offset < size, so the subtraction cannot wrap; one byte left
    // cannot hold a word.
    if (bytes.size() - offset < 2) {
        stop = StructureError{offset, "truncated word: a single byte at the end"};
        return std::nullopt;
    }
    const std::uint16_t word = WordAt(bytes, offset);
    const auto info = FindInstruction(word);
    if (!info) {
        stop = StructureError{offset, "unknown instruction word " + Hex(word, 4)};
        return std::nullopt;
    }
    const RawInstruction instruction{offset, word, *info};
    // The length is checked only after the word is known, since the operand count comes from the
    // instruction table.
    if (bytes.size() - offset < instruction.Length()) {
        stop = StructureError{offset, "truncated instruction " + std::string(info->name) + ": needs " +
                                          std::to_string(instruction.Length()) + " bytes, " +
                                          std::to_string(bytes.size() - offset) + " left"};
        return std::nullopt;
    }
    return instruction;
}

// Walks the instructions from the start to the end or the first word that
// cannot be decoded; gives where the walk stopped and why.
template <typename Visit>
std::size_t Walk(std::string_view bytes, std::optional<StructureError>& stop, Visit visit) {
    std::size_t offset = 0;
    // The loop ends either exactly at the end or at a stop. For 5 bytes holding a 4-byte
    // instruction, it stops at 4 with a truncated word, and 4 is returned.
    while (offset < bytes.size()) {
        const auto instruction = DecodeAt(bytes, offset, stop);
        if (!instruction) break;
        visit(*instruction);
        offset += instruction->Length();
    }
    return offset;
}

// The error of a distance that does not land on an instruction's first byte
// or exactly at the end. Targets at or past decodedEnd are judged only when
// the whole file decoded.
template <typename IsStart>
std::optional<StructureError> TargetError(std::string_view name, std::size_t offset, std::size_t target,
                                          std::size_t decodedEnd, std::size_t end, IsStart isStart) {
    // After an early stop, the undecoded bytes may still hold instruction starts, so targets there
    // are not judged.
    if (decodedEnd < end && target >= decodedEnd) return std::nullopt;
    // Landing exactly at the end counts as valid.
    if (target == end || (target < end && isStart(target))) return std::nullopt;
    // With end 0x20, a target of 0x24 is beyond the end, and a target of 0x05 that starts no
    // instruction is inside one.
    const std::string where = target > end ? "beyond the end" : "inside an instruction";
    return StructureError{offset, "distance of " + std::string(name) + " lands at " + Hex(target, 4) + ", " + where};
}

// Appends one listing line to text.
void AppendInstructionLine(std::string& line, std::size_t offset, std::string_view name,
                           std::span<const std::uint16_t> operands, std::optional<std::size_t> target) {
    const std::size_t lineStart = line.size();
    AppendHex(line, offset);
    line += "  ";
    line += name;
    // "0000  NAME" is 10 characters, so it is padded to 16 before the first operand; a longer name
    // is never cut.
    if (!operands.empty()) line.resize(std::max(line.size(), lineStart + kOperandColumn), ' ');
    for (const std::uint16_t operand : operands) {
        line += ' ';
        AppendHex(line, operand);
    }
    if (target) {
        line += "  -> ";
        AppendHex(line, *target);
    }
    line += '\n';
}

std::string ErrorLine(const StructureError& error) {
    return "error at " + Hex(error.offset, 4) + ": " + error.text + "\n";
}

}  // namespace

Disassembly Disassemble(std::string_view bytes) {
    Disassembly result;
    std::optional<StructureError> stop;
    const std::size_t decodedEnd = Walk(bytes, stop, [&](const RawInstruction& raw) {
        DecodedInstruction decoded{raw.offset, raw.word, raw.info.name, {}, raw.Target(bytes)};
        for (int i = 0; i < raw.info.operandCount; ++i) decoded.operands.push_back(raw.Operand(bytes, i));
        result.instructions.push_back(std::move(decoded));
    });
    auto isStart = [&](std::size_t target) {
        // A binary search works because Walk adds instructions in increasing offset order.
        return std::ranges::binary_search(result.instructions, target, {}, &DecodedInstruction::offset);
    };
    for (const auto& instruction : result.instructions) {
        if (!instruction.target) continue;
        if (auto error = TargetError(instruction.name, instruction.offset, *instruction.target, decodedEnd,
                                     bytes.size(), isStart)) {
            result.errors.push_back(std::move(*error));
        }
    }
    // The stop lies past every instruction, so it comes last.
    if (stop) result.errors.push_back(std::move(*stop));
    return result;
}

std::string FormatListing(const Disassembly& disassembly) {
    std::string listing;
    for (const auto& instruction : disassembly.instructions) {
        AppendInstructionLine(listing, instruction.offset, instruction.name, instruction.operands, instruction.target);
    }
    for (const auto& error : disassembly.errors) listing += ErrorLine(error);
    return listing;
}

std::string FormatInstruction(std::size_t offset, std::string_view name, const std::vector<std::uint16_t>& operands,
                              std::optional<std::size_t> target) {
    std::string line;
    AppendInstructionLine(line, offset, name, operands, target);
    // Removes the '\n' that AppendInstructionLine always ends with.
    line.pop_back();
    return line;
}

std::size_t WriteListing(std::string_view bytes, std::ostream& out) {
    // Instructions start at even offsets: a bit for every word marks the starts.
    std::vector<bool> starts(bytes.size() / 2 + 1, false);
    std::optional<StructureError> stop;
    std::string line;
    std::array<std::uint16_t, kMaxOperands> operands{};
    // Instruction lines go out as they are decoded, so the whole listing is never held in memory.
    const std::size_t decodedEnd = Walk(bytes, stop, [&](const RawInstruction& raw) {
        starts[raw.offset / 2] = true;
        const auto count = static_cast<std::size_t>(raw.info.operandCount);
        // Operands are copied into the reused array, so no vector is built per instruction.
        for (std::size_t i = 0; i < count; ++i) operands[i] = raw.Operand(bytes, static_cast<int>(i));
        line.clear();
        AppendInstructionLine(line, raw.offset, raw.info.name, std::span(operands.data(), count), raw.Target(bytes));
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    });
    // An odd target can never be a start, because instructions begin at even offsets.
    auto isStart = [&](std::size_t target) { return target % 2 == 0 && starts[target / 2]; };
    std::size_t errors = 0;
    std::optional<StructureError> ignored;
    // The decoded prefix decodes cleanly again, so ignored stays empty, and error lines follow
    // every instruction line just as in FormatListing.
    Walk(bytes.substr(0, decodedEnd), ignored, [&](const RawInstruction& raw) {
        const auto target = raw.Target(bytes);
        if (!target) return;
        if (const auto error = TargetError(raw.info.name, raw.offset, *target, decodedEnd, bytes.size(), isStart)) {
            out << ErrorLine(*error);
            ++errors;
        }
    });
    if (stop) {
        out << ErrorLine(*stop);
        ++errors;
    }
    // The count includes the stop error.
    return errors;
}

}  // namespace quorvel

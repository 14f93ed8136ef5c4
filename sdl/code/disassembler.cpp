/*
 * Decodes SDL bytes into instructions and checks where their distances land. DecodeInstruction
 * reads one instruction at an offset: it looks up the word, finds the length from the
 * instruction's table entry (a fixed head, or head plus unit times a count word), copies up to
 * kMaxShownWords operand words and turns distance words into absolute targets. Walk repeats this
 * from offset 0 until the end, the end-of-code word or the first structure error. Disassemble
 * keeps everything in memory for FormatListing, while WriteListing streams each line as it is
 * decoded and walks a second time to check targets.
 */
#include "sdl/code/disassembler.h"

#include <algorithm>
#include <cstdio>

#include "core/word_writer.h"

namespace quorvel {
namespace {

// Operands start at this column, counted from the line's start; a shorter name is padded with
// blanks, a longer one is not.
constexpr std::size_t kOperandColumn = 16;

// Uppercase and zero-padded to at least `digits` digits, so Hex(0x1F, 4) gives "001F".
std::string Hex(std::size_t value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*zX", digits, value);
    return text;
}

// Appends in place without a temporary string, always at least four digits.
void AppendHex(std::string& line, std::size_t value) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%04zX", value);
    line.append(text, static_cast<std::size_t>(length));
}

// A place a distance names, for messages: "0010" or "-0006".
std::string Place(std::ptrdiff_t target) {
    if (target < 0) return "-" + Hex(static_cast<std::size_t>(-target), 4);
    return Hex(static_cast<std::size_t>(target), 4);
}

// A short distance is one word read as signed 16-bit, so 0xFFFA gives -6; a long one is two words,
// low word first, read as signed 32-bit.
std::ptrdiff_t SignedDistance(std::string_view bytes, std::size_t at, bool longDistance) {
    if (!longDistance) return static_cast<std::int16_t>(WordAt(bytes, at));
    const auto low = WordAt(bytes, at);
    const auto high = WordAt(bytes, at + 2);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(high) << 16 | low);
}

// Gives the instruction's byte length, or nothing with why filled. Worked: head 4, unit 2,
// countWord 1 puts the count word at offset+2; a count of 3 gives 4+2*3=10 bytes, and least is
// max(4, 4)=4.
std::optional<std::size_t> LengthOf(const InstructionInfo& info, std::string_view bytes, std::size_t offset,
                                    StructureError& why) {
    if (!info.LengthKnown()) {
        why = {offset, std::string(info.name) + " (" + Hex(info.word, 4) +
                           "): no reference gives its length, so the code cannot be read past it"};
        return std::nullopt;
    }
    if (info.unit == 0) return info.head;
    const std::size_t countAt = offset + std::size_t{2} * info.countWord;
    // Fewer than 2*countWord+2 bytes remain here, so this length always exceeds what is left.
    if (bytes.size() < countAt + 2) return info.head + 2u * info.countWord + 2;  // reported as cut short
    const std::size_t length = info.head + std::size_t{info.unit} * WordAt(bytes, countAt);
    const std::size_t least = std::max<std::size_t>(info.head, 2u * info.countWord + 2);
    // An odd length would leave the next instruction off a word boundary; one shorter than least
    // would end before its own count word.
    if (length < least || length % 2 != 0) {
        why = {offset, "length word of " + std::string(info.name) + " gives " + std::to_string(length) +
                           " bytes, not an even length of at least " + std::to_string(least)};
        return std::nullopt;
    }
    return length;
}

// Walks the instructions from the start to the end, the end-of-code word or
// the first word that cannot be decoded; gives where the code ends.
template <typename Visit>
std::size_t Walk(std::string_view bytes, std::optional<StructureError>& stop, Visit visit) {
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        auto decoded = DecodeInstruction(bytes, offset);
        if (auto* error = std::get_if<StructureError>(&decoded)) {
            stop = std::move(*error);
            break;
        }
        auto& instruction = std::get<DecodedInstruction>(decoded);
        offset += instruction.length;
        // Read before visit, because Disassemble's visit moves the instruction away.
        const bool end = instruction.word == op::kEndOfCode;
        visit(instruction);
        if (end) break;
    }
    // Past the last decoded instruction, or at the undecodable word when stop is set.
    return offset;
}

// The error of a distance that does not land on an instruction's first byte
// or exactly at the end. Targets at or past decodedEnd are judged only when
// the whole code decoded.
template <typename IsStart>
std::optional<StructureError> TargetError(std::string_view name, std::size_t offset, std::ptrdiff_t target,
                                          std::size_t decodedEnd, bool decodedAll, IsStart isStart) {
    if (target < 0) {
        return StructureError{offset,
                              "distance of " + std::string(name) + " lands at " + Place(target) + ", before the start"};
    }
    const auto at = static_cast<std::size_t>(target);
    // When decoding stopped early, nothing is known about bytes from decodedEnd on, so such
    // targets are not judged.
    if (!decodedAll && at >= decodedEnd) return std::nullopt;
    // Landing exactly at decodedEnd is accepted, as for a jump just past the last instruction.
    if (at == decodedEnd || (at < decodedEnd && isStart(at))) return std::nullopt;
    const std::string where = at > decodedEnd ? "beyond the end" : "inside an instruction";
    return StructureError{offset, "distance of " + std::string(name) + " lands at " + Place(target) + ", " + where};
}

void AppendInstructionLine(std::string& line, const DecodedInstruction& instruction) {
    const std::size_t lineStart = line.size();
    AppendHex(line, instruction.offset);
    line += "  ";
    line += instruction.name;
    // Padding is applied only when there are operands, so a bare name gets no trailing blanks.
    if (!instruction.operands.empty()) line.resize(std::max(line.size(), lineStart + kOperandColumn), ' ');
    for (const std::uint16_t operand : instruction.operands) {
        line += ' ';
        AppendHex(line, operand);
    }
    // The instruction's words after its own first word; any beyond the shown operands are counted
    // in the "more words" note.
    const std::size_t words = (instruction.length - 2) / 2;
    if (words > instruction.operands.size()) {
        line += " ... (" + std::to_string(words - instruction.operands.size()) + " more words)";
    }
    if (!instruction.targets.empty()) {
        line += "  ->";
        for (const std::ptrdiff_t target : instruction.targets) line += " " + Place(target);
    }
    line += '\n';
}

std::string ErrorLine(const StructureError& error) {
    return "error at " + Hex(error.offset, 4) + ": " + error.text + "\n";
}

std::string AfterEndLine(std::size_t offset, std::size_t count) {
    return Hex(offset, 4) + "  " + std::to_string(count) + " bytes after the end of the code, not read as code\n";
}

}  // namespace

std::variant<DecodedInstruction, StructureError> DecodeInstruction(std::string_view bytes, std::size_t offset) {
    // A remainder of 0 or 1 byte cannot hold a word; callers pass offsets no greater than the
    // size.
    if (bytes.size() - offset < 2) return StructureError{offset, "truncated word: a single byte at the end"};
    const std::uint16_t word = WordAt(bytes, offset);
    const auto info = FindInstruction(word);
    if (!info) return StructureError{offset, "unknown instruction word " + Hex(word, 4)};
    StructureError why;
    const auto length = LengthOf(*info, bytes, offset, why);
    if (!length) return why;
    if (bytes.size() - offset < *length) {
        return StructureError{offset, "truncated instruction " + std::string(info->name) + ": needs " +
                                          std::to_string(*length) + " bytes, " + std::to_string(bytes.size() - offset) +
                                          " left"};
    }
    DecodedInstruction decoded{offset, word, info->name, {}, {}, *length, info->kind, info->layout};
    decoded.operands.resize(std::min((*length - 2) / 2, kMaxShownWords));
    for (std::size_t i = 0; i < decoded.operands.size(); ++i) decoded.operands[i] = WordAt(bytes, offset + 2 + 2 * i);
    // Targets are counted from the instruction's first byte, so a distance of 6 at offset 0x10
    // targets 0x16.
    if (const auto distance = info->DistanceWord()) {
        const auto base = static_cast<std::ptrdiff_t>(offset);
        decoded.targets.push_back(base + SignedDistance(bytes, offset + 2 + 2 * *distance, info->LongDistance()));
        // For a case instruction, every word after the head is a further short distance from the
        // same base.
        if (word == op::kCase) {
            for (std::size_t at = offset + info->head; at < offset + *length; at += 2) {
                decoded.targets.push_back(base + SignedDistance(bytes, at, false));
            }
        }
    }
    return decoded;
}

Disassembly Disassemble(std::string_view bytes) {
    Disassembly result;
    std::optional<StructureError> stop;
    const std::size_t decodedEnd =
        Walk(bytes, stop, [&](DecodedInstruction& decoded) { result.instructions.push_back(std::move(decoded)); });
    // Trailing bytes are reported only after a clean end; after a stop they are part of the error.
    if (!stop) result.bytesAfterEnd = bytes.size() - decodedEnd;
    // Walk moves forward, so the offsets are increasing and a binary search can tell a start.
    auto isStart = [&](std::size_t target) {
        return std::ranges::binary_search(result.instructions, target, {}, &DecodedInstruction::offset);
    };
    for (const auto& instruction : result.instructions) {
        for (const std::ptrdiff_t target : instruction.targets) {
            if (auto error = TargetError(instruction.name, instruction.offset, target, decodedEnd, !stop, isStart)) {
                result.errors.push_back(std::move(*error));
            }
        }
    }
    // The stop lies past every instruction, so it comes last.
    if (stop) result.errors.push_back(std::move(*stop));
    return result;
}

// Each instruction gives one line, then the trailing-bytes line, then errors; the target errors
// come in instruction order and the stop last.
std::string FormatListing(const Disassembly& disassembly) {
    std::string listing;
    std::size_t end = 0;
    for (const auto& instruction : disassembly.instructions) {
        AppendInstructionLine(listing, instruction);
        // After the loop this equals decodedEnd, where the bytes after the end begin.
        end = instruction.offset + instruction.length;
    }
    if (disassembly.bytesAfterEnd > 0) listing += AfterEndLine(end, disassembly.bytesAfterEnd);
    for (const auto& error : disassembly.errors) listing += ErrorLine(error);
    return listing;
}

std::string FormatInstruction(const DecodedInstruction& instruction) {
    std::string line;
    AppendInstructionLine(line, instruction);
    // Drops the newline AppendInstructionLine always ends with.
    line.pop_back();
    return line;
}

// A short summary for messages, such as "Code (20 bytes): name 0001 0002; name2 ...": at most
// three instructions and four operands each, stopping silently at a word that does not decode; "
// ..." marks bytes not shown.
std::string DescribeCode(std::string_view code) {
    constexpr std::size_t kShown = 3;
    std::string text = "Code (" + std::to_string(code.size()) + " bytes):";
    std::size_t offset = 0;
    for (std::size_t shown = 0; offset < code.size() && shown < kShown; ++shown) {
        const auto decoded = DecodeInstruction(code, offset);
        const auto* instruction = std::get_if<DecodedInstruction>(&decoded);
        if (!instruction) break;
        text += shown == 0 ? " " : "; ";
        text += instruction->name;
        for (std::size_t i = 0; i < std::min<std::size_t>(instruction->operands.size(), 4); ++i) {
            text += ' ';
            AppendHex(text, instruction->operands[i]);
        }
        offset += instruction->length;
        if (instruction->word == op::kEndOfCode) break;
    }
    if (offset < code.size()) text += " ...";
    return text;
}

// Streams the listing and returns the number of errors written, without keeping the instructions.
std::size_t WriteListing(std::string_view bytes, std::ostream& out) {
    // Instructions start at even offsets: a bit for every word marks the starts.
    std::vector<bool> starts(bytes.size() / 2 + 1, false);
    std::optional<StructureError> stop;
    std::string line;
    const std::size_t decodedEnd = Walk(bytes, stop, [&](const DecodedInstruction& decoded) {
        starts[decoded.offset / 2] = true;
        line.clear();
        AppendInstructionLine(line, decoded);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    });
    if (!stop && decodedEnd < bytes.size()) out << AfterEndLine(decodedEnd, bytes.size() - decodedEnd);
    // Instructions never begin at odd offsets, so an odd target is never a start.
    auto isStart = [&](std::size_t target) { return target % 2 == 0 && starts[target / 2]; };
    std::size_t errors = 0;
    std::optional<StructureError> ignored;
    // A second walk over the decoded part only, which cannot stop, since a target may point
    // forward to an instruction whose start was not yet marked during the first walk.
    Walk(bytes.substr(0, decodedEnd), ignored, [&](const DecodedInstruction& decoded) {
        for (const std::ptrdiff_t target : decoded.targets) {
            if (const auto error = TargetError(decoded.name, decoded.offset, target, decodedEnd, !stop, isStart)) {
                out << ErrorLine(*error);
                ++errors;
            }
        }
    });
    // The stop lies past every instruction, so its error is written after all target errors, as
    // Disassemble orders them.
    if (stop) {
        out << ErrorLine(*stop);
        ++errors;
    }
    return errors;
}

}  // namespace quorvel

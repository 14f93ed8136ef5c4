#include "sdl/disassembler.h"

#include <algorithm>
#include <cstdio>

#include "core/instructions.h"

namespace quorvel {
namespace {

std::uint16_t WordAt(std::string_view bytes, std::size_t offset) {
    const auto low = static_cast<std::uint8_t>(bytes[offset]);
    const auto high = static_cast<std::uint8_t>(bytes[offset + 1]);
    return static_cast<std::uint16_t>(high << 8 | low);
}

std::string Hex(std::size_t value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*zX", digits, value);
    return text;
}

// Decodes the instruction at offset, or records why it cannot.
std::optional<DecodedInstruction> DecodeAt(std::string_view bytes, std::size_t offset,
                                           std::vector<StructureError>& errors) {
    if (bytes.size() - offset < 2) {
        errors.push_back({offset, "truncated word: a single byte at the end"});
        return std::nullopt;
    }
    const std::uint16_t word = WordAt(bytes, offset);
    const auto info = FindInstruction(word);
    if (!info) {
        errors.push_back({offset, "unknown instruction word " + Hex(word, 4)});
        return std::nullopt;
    }
    const std::size_t length = 2 + 2 * static_cast<std::size_t>(info->operandCount);
    if (bytes.size() - offset < length) {
        errors.push_back({offset, "truncated instruction " + std::string(info->name) + ": needs " +
                                      std::to_string(length) + " bytes, " + std::to_string(bytes.size() - offset) +
                                      " left"});
        return std::nullopt;
    }
    DecodedInstruction decoded{offset, word, info->name, {}, std::nullopt};
    for (int i = 0; i < info->operandCount; ++i) {
        decoded.operands.push_back(WordAt(bytes, offset + 2 + 2 * static_cast<std::size_t>(i)));
    }
    if (info->distanceOperand >= 0) {
        decoded.target = offset + decoded.operands[static_cast<std::size_t>(info->distanceOperand)];
    }
    return decoded;
}

// Targets at or past decodedEnd are only checked when the whole file decoded.
void CheckTargets(Disassembly& result, std::size_t decodedEnd, std::size_t end) {
    std::vector<std::size_t> starts;
    for (const auto& instruction : result.instructions) starts.push_back(instruction.offset);
    for (const auto& instruction : result.instructions) {
        if (!instruction.target) continue;
        const std::size_t target = *instruction.target;
        if (decodedEnd < end && target >= decodedEnd) continue;
        if (target == end || std::binary_search(starts.begin(), starts.end(), target)) continue;
        const std::string where = target > end ? "beyond the end" : "inside an instruction";
        result.errors.push_back({instruction.offset, "distance of " + std::string(instruction.name) + " lands at " +
                                                         Hex(target, 4) + ", " + where});
    }
}

}  // namespace

Disassembly Disassemble(std::string_view bytes) {
    Disassembly result;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        auto decoded = DecodeAt(bytes, offset, result.errors);
        if (!decoded) break;
        offset += 2 + 2 * decoded->operands.size();
        result.instructions.push_back(std::move(*decoded));
    }
    CheckTargets(result, offset, bytes.size());
    std::stable_sort(result.errors.begin(), result.errors.end(),
                     [](const StructureError& a, const StructureError& b) { return a.offset < b.offset; });
    return result;
}

std::string FormatListing(const Disassembly& disassembly) {
    std::string listing;
    for (const auto& instruction : disassembly.instructions) {
        std::string line = Hex(instruction.offset, 4) + "  " + std::string(instruction.name);
        if (!instruction.operands.empty()) line.resize(std::max<std::size_t>(line.size(), 16), ' ');
        for (const std::uint16_t operand : instruction.operands) line += " " + Hex(operand, 4);
        if (instruction.target) line += "  -> " + Hex(*instruction.target, 4);
        listing += line + "\n";
    }
    for (const auto& error : disassembly.errors)
        listing += "error at " + Hex(error.offset, 4) + ": " + error.text + "\n";
    return listing;
}

}  // namespace quorvel

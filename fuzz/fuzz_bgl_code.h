#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/instructions.h"
#include "core/word_writer.h"

namespace quorvel::fuzz {

// Code made of the instruction table's own instructions, so that the fuzzer
// reaches every kind past the first unknown word: each byte picks an
// instruction, the next bytes fill its words, counts stay small and
// distances land within a few dozen bytes either way.
inline std::string CodeFromTable(const std::uint8_t* data, std::size_t size) {
    const auto table = InstructionTable();
    WordWriter out;
    std::size_t at = 0;
    auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    while (at < size) {
        const InstructionInfo& info = table[next() % table.size()];
        if (!info.LengthKnown()) continue;
        out.Word(info.word);
        // Words after the opcode up to the end of the head; a length given in
        // bytes alone (head 0) has just its length word.
        const std::size_t headWords = info.head >= 2 ? (info.head - 2u) / 2u : info.countWord;
        std::size_t tailBytes = 0;
        for (std::size_t word = 1; word <= headWords; ++word) {
            const char letter = word - 1 < info.layout.size() ? info.layout[word - 1] : 'w';
            if (word == info.countWord && info.unit != 0) {
                const std::size_t k = next() % 5;
                if (info.unit == 1) {
                    const std::size_t least = info.head == 0 ? 2u * info.countWord + 2u : 0u;
                    out.Word(static_cast<std::uint16_t>(least + 2 * k));
                    tailBytes = 2 * k;
                } else {
                    out.Word(static_cast<std::uint16_t>(k));
                    tailBytes = std::size_t{info.unit} * k;
                }
            } else if (letter == 'd' || letter == 'D') {
                out.Word(static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<std::int8_t>(next())) * 2));
            } else if (letter == 'h') {
                out.Word(0);
            } else {
                out.Word(static_cast<std::uint16_t>(next() | next() << 8));
            }
        }
        for (std::size_t i = 0; i < tailBytes; ++i) out.Raw(std::string(1, static_cast<char>(next())));
    }
    return out.bytes();
}

}  // namespace quorvel::fuzz

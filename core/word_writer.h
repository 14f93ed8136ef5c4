#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/encodings.h"

namespace quorvel {

// Appends 16-bit words, low byte first, to a growing SDL image.
class WordWriter {
public:
    void Word(std::uint16_t value) {
        Bytes(WordBytes{static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
    }
    // A word written as hex text in the program's files ("0BC8").
    void HexWord(std::string_view text) { Bytes(ParseHexWord(text)); }
    // A computed number, by the word output path.
    void Number(double value) { Bytes(WordOfNumber(value)); }
    void Bytes(WordBytes word) {
        bytes_ += static_cast<char>(word.low);
        bytes_ += static_cast<char>(word.high);
    }

    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace quorvel

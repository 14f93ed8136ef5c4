#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

struct WordBytes {
    std::uint8_t high = 0;
    std::uint8_t low = 0;

    std::uint16_t value() const { return static_cast<std::uint16_t>(high << 8 | low); }
    bool operator==(const WordBytes&) const = default;
};

// The value of one to four hexadecimal digits in either case ("0BC8", "bc8",
// "7"); nothing for any other text, blanks included. Every reader of a hex
// word goes through it: trim first where blanks around the digits are allowed.
std::optional<std::uint16_t> HexWordOf(std::string_view digits);

// The high and low byte of a hexadecimal word text, as the SDL build reads
// one from the library: only the first four characters of a longer text count.
// Throws FatalError (the "not in hex format" message) when they are not hex digits.
WordBytes ParseHexWord(std::string_view text);

// 65536 steps to the turn; see the encodings table for the ranges.
double AngleWordFromDegrees(double degrees);
// FSDS part coordinates: 0.0064103 of a unit a step.
double ScaledWordFromDegrees(double value);
// Brings a signed range limit into 0..65535 and stores the result back into value.
double ClampToWord(double& value);

// The hexadecimal text of a computed number: rounded half to even, no
// leading zeros, negatives as the eight digits of 32-bit two's complement.
// Beyond 32 bits the same rule goes on exactly: a positive number gives all
// its digits (1e20 gives 56BC75E2D63100000), a negative one below -2^31 the
// two's complement in the narrowest multiple of 32 bits that holds it
// (-2^40 gives FFFFFF0000000000). An infinity counts as the largest finite
// number of its sign; not-a-number gives "0".
std::string HexTextOfNumber(double number);
// The word output path: HexTextOfNumber, then ParseHexWord.
WordBytes WordOfNumber(double number);

// A number text read as its leading number: leading blanks skipped, then the
// longest prefix of sign, digits, "." and fraction; no number gives 0. "." is
// the decimal separator whatever the locale. A number beyond the double
// range reads as the largest finite value of its sign.
double LeadingNumber(std::string_view text);

// A number as a whole, blanks (spaces and tabs) around it aside: a sign,
// digits and at most one ".", with at least one digit. Such a text reads as
// itself through LeadingNumber; any other is no number to the user.
bool IsPlainNumberText(std::string_view text);

}  // namespace quorvel

/*
 * Converts between numbers and 16-bit words. It parses hex digit text, turns degrees or
 * coordinates into step counts, and writes computed doubles as upper-case hex, using exact limb
 * arithmetic beyond 64 bits. WordOfNumber takes a direct route for values within 64 bits
 * (negatives within 32) and otherwise goes through HexTextOfNumber and ParseHexWord, so both
 * routes yield the leading four digits. LeadingNumber and IsPlainNumberText read the user's number
 * text with "." as the separator in every locale.
 */
#include "core/encodings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "core/fatal_error.h"

namespace quorvel {
namespace {

constexpr double kAngleStep = 0.005493;
constexpr double kScaleStep = 0.0064103;

// ParseHexWord raises this for any text that is not hex; the message names the configuration file
// whatever text was being read.
[[noreturn]] void FailNotHex() {
    throw FatalError(
        {"One of the numbers in the quorvel.cfg file is not in hex format", "File Error", MessageIcon::Warning});
}

constexpr double kTwoTo31 = 2147483648.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// A whole number beyond 64 bits as 32-bit limbs, least significant first.
using Limbs = std::vector<std::uint32_t>;

// The exact limbs of a whole, non-negative double.
Limbs LimbsOf(double whole) {
    // frexp gives whole = fraction * 2^exponent with fraction in [0.5, 1), and scaling by 2^53
    // makes the integer mantissa. For 2^64: exponent 65, mantissa 2^52, shift 12, three limbs, and
    // bit 52 lands at position 64, which is limb 2, bit 0.
    int exponent = 0;
    const double fraction = std::frexp(whole, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = exponent - 53;  // whole = mantissa * 2^shift, shift >= 0 beyond 2^53
    Limbs limbs(static_cast<std::size_t>(exponent / 32 + 1), 0);
    // Below 2^53 the shift is negative, but the mantissa's lowest -shift bits are then zero and
    // skipped, so every set bit lands at a non-negative position.
    for (int bit = 0; bit < 53; ++bit) {
        if ((mantissa >> bit & 1U) == 0) continue;
        const int position = bit + shift;
        limbs[static_cast<std::size_t>(position / 32)] |= 1U << (position % 32);
    }
    return limbs;
}

// The two's complement of -magnitude in the narrowest multiple of 32 bits
// that holds it, so that -3 gives FFFFFFFD and -2^40 sixteen digits.
Limbs TwosComplement(Limbs magnitude) {
    while (magnitude.size() > 1 && magnitude.back() == 0) magnitude.pop_back();
    // The magnitude fits when its top bit is clear, or when it is exactly a power 2^(32k-1), whose
    // negative has that bit set. Otherwise a zero limb widens it.
    const bool fits = magnitude.back() < 0x80000000U ||
                      (magnitude.back() == 0x80000000U && std::all_of(magnitude.begin(), magnitude.end() - 1,
                                                                      [](std::uint32_t limb) { return limb == 0; }));
    if (!fits) magnitude.push_back(0);
    // Negation as inverting plus one, with the carry rippling upward. For 2^40, the limbs {0,
    // 0x100} invert to {FFFFFFFF, FFFFFEFF}; adding one gives {0, FFFFFF00}, which prints as
    // FFFFFF0000000000.
    std::uint64_t carry = 1;
    for (auto& limb : magnitude) {
        const std::uint64_t sum = static_cast<std::uint64_t>(~limb) + carry;
        limb = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
    }
    return magnitude;
}

// Upper-case hex, no leading zeros.
std::string HexOfLimbs(const Limbs& limbs) {
    std::string text;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
        char digits[9];
        // Each limb prints as eight digits, most significant first. Leading zeros are stripped
        // afterwards, and a zero value gives "0".
        std::snprintf(digits, sizeof digits, "%08X", *limb);
        text += digits;
    }
    const auto first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
}

// Counts steps of the given size. A negative count is wrapped by adding 65535, the result is
// capped at 65535, and the floor is taken. -1 degree at kAngleStep gives -182.05 + 65535 =
// 65352.95, so 65352. The early return also turns -0.0 into 0.
double WordFromSteps(double value, double step) {
    if (value == 0) return 0;
    double x = value / step;
    if (x < 0) x += 65535;
    if (x > 65535) x = 65535;
    return std::floor(x);
}

}  // namespace

std::optional<std::uint16_t> HexWordOf(std::string_view digits) {
    // At most four digits, so the value never exceeds FFFF and the cast loses nothing.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    unsigned value = 0;
    for (const char c : digits) {
        // Blanks, signs and "0x" all refuse here; the unsigned char cast keeps high bytes valid
        // for isxdigit.
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
        const int upper = std::toupper(static_cast<unsigned char>(c));
        value = value * 16 + static_cast<unsigned>(upper <= '9' ? upper - '0' : upper - 'A' + 10);
    }
    return static_cast<std::uint16_t>(value);
}

WordBytes ParseHexWord(std::string_view text) {
    // Only the first four characters count: "0BC8ZZ" gives bytes 0B and C8, and "7" gives 00 and
    // 07.
    const auto word = HexWordOf(text.substr(0, 4));
    if (!word) FailNotHex();
    return {static_cast<std::uint8_t>(*word >> 8), static_cast<std::uint8_t>(*word & 0xFF)};
}

double AngleWordFromDegrees(double degrees) { return WordFromSteps(degrees, kAngleStep); }

double ScaledWordFromDegrees(double value) { return WordFromSteps(value, kScaleStep); }

// Positives cap at 32767. Negatives stop at -32767 and wrap by adding 65535, so -1 becomes 65534
// and -40000 becomes 32768.
double ClampToWord(double& value) {
    if (value > 32767) {
        value = 32767;
    } else if (value < 0) {
        if (value < -32767) value = -32767;
        value += 65535;
    }
    return value;
}

namespace {

// A number other than not-a-number rounded half to even, an infinity taken as
// the largest finite number of its sign.
double RoundedHalfToEven(double number) {
    // Clamping turns an infinity into the largest finite double of its sign, which is already
    // whole.
    const double limited = std::clamp(number, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    // nearbyint rounds in the current mode, so round-to-nearest (ties to even) is set for the call
    // and the caller's mode is put back: 2.5 gives 2, 3.5 gives 4.
    const int previousRounding = std::fegetround();
    if (previousRounding != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(limited);
    if (previousRounding != FE_TONEAREST) std::fesetround(previousRounding);
    return rounded;
}

// What ParseHexWord makes of the hex text of value: its first four digits,
// or all of them when it has fewer.
WordBytes LeadingWord(std::uint64_t value) {
    while (value > 0xFFFF) value >>= 4;
    // Hex digits drop from the right until four remain: 0x12345 becomes 0x1234, bytes 12 and 34,
    // just as ParseHexWord reads the first four characters of "12345".
    return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

}  // namespace

std::string HexTextOfNumber(double number) {
    if (std::isnan(number)) return "0";
    const double rounded = RoundedHalfToEven(number);
    char text[32];
    // Whole numbers below 2^64 print directly. Negatives down to -2^31 print as 32-bit two's
    // complement, so -3 gives FFFFFFFD.
    if (rounded >= 0 && rounded < kTwoTo64) {
        std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(rounded));
        return text;
    }
    if (rounded < 0 && rounded >= -kTwoTo31) {
        std::snprintf(text, sizeof text, "%X", static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
        return text;
    }
    // Beyond both ranges, exact limb arithmetic; -rounded is then above 2^31.
    return rounded > 0 ? HexOfLimbs(LimbsOf(rounded)) : HexOfLimbs(TwosComplement(LimbsOf(-rounded)));
}

// Within 64 bits (negatives within 32) the word comes from the number
// itself, without its text; beyond, from the text.
WordBytes WordOfNumber(double number) {
    if (!std::isnan(number)) {
        const double rounded = RoundedHalfToEven(number);
        // Same digits as the text route without building the text: 0x12345 gives word 1234.
        if (rounded >= 0 && rounded < kTwoTo64) return LeadingWord(static_cast<std::uint64_t>(rounded));
        if (rounded < 0 && rounded >= -kTwoTo31) {
            return LeadingWord(static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
        }
    }
    // Reached for not-a-number (text "0") and out-of-range values; 1e20 gives text
    // 56BC75E2D63100000, so word 56BC.
    return ParseHexWord(HexTextOfNumber(number));
}

double LeadingNumber(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    std::size_t end = begin;
    auto skipDigits = [&] {
        const std::size_t from = end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        return end > from;
    };
    // The sign is remembered and skipped, so from_chars sees digits only and a leading '+' reads
    // as well as '-'.
    const bool negative = end < text.size() && text[end] == '-';
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const std::size_t digitsStart = end;
    bool anyDigit = skipDigits();
    if (end < text.size() && text[end] == '.') {
        ++end;
        anyDigit = skipDigits() || anyDigit;
    }
    // No digit on either side of the point, as in "-.", "abc" or "", reads as 0; a lone "5." or
    // ".5" still reads.
    if (!anyDigit) return 0;
    double value = 0;
    if (std::from_chars(text.data() + digitsStart, text.data() + end, value).ec == std::errc::result_out_of_range) {
        // Too large a number reads as the largest of its sign; too small a fraction as 0.
        const std::string_view whole = text.substr(digitsStart, end - digitsStart);
        // A nonzero digit before the point means the number was too large; otherwise it was a
        // fraction too small for a double.
        const bool large = whole.substr(0, whole.find('.')).find_first_not_of('0') != std::string_view::npos;
        value = large ? std::numeric_limits<double>::max() : 0;
    }
    return negative ? -value : value;
}

bool IsPlainNumberText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    // The text trimmed of spaces and tabs at both ends: " -1.5 " becomes "-1.5". It accepts "1."
    // and ".5" but not "1.2.3", "1e3" or ".".
    const std::string_view number = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::size_t at = number[0] == '+' || number[0] == '-' ? 1 : 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; at < number.size(); ++at) {
        if (std::isdigit(static_cast<unsigned char>(number[at]))) {
            anyDigit = true;
        } else if (number[at] == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            return false;
        }
    }
    return anyDigit;
}

}  // namespace quorvel

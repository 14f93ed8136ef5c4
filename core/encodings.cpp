#include "core/encodings.h"

#include <array>
#include <cctype>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/fatal_error.h"

namespace quorvel {
namespace {

constexpr double kAngleStep = 0.005493;
constexpr double kScaleStep = 0.0064103;

[[noreturn]] void FailNotHex() {
    throw FatalError(
        {"One of the numbers in the quorvel.cfg file is not in hex format", "File Error", MessageIcon::Warning});
}

int HexDigitValue(char c) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    const auto position = kDigits.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (position == std::string_view::npos || c == '\0') FailNotHex();
    return static_cast<int>(position);
}

double WordFromSteps(double value, double step) {
    if (value == 0) return 0;
    double x = value / step;
    if (x < 0) x += 65535;
    if (x > 65535) x = 65535;
    return std::floor(x);
}

}  // namespace

WordBytes ParseHexWord(std::string_view text) {
    std::array<char, 4> digits{};
    const std::size_t length = text.size();
    if (length >= 1 && length <= 3) {
        digits.fill('0');
        for (std::size_t i = 0; i < length; ++i) digits[4 - length + i] = text[i];
    } else {
        if (length == 0) FailNotHex();
        for (std::size_t i = 0; i < 4; ++i) digits[i] = text[i];
    }
    int values[4];
    for (int i = 0; i < 4; ++i) values[i] = HexDigitValue(digits[i]);
    return {static_cast<std::uint8_t>(16 * values[0] + values[1]),
            static_cast<std::uint8_t>(16 * values[2] + values[3])};
}

double AngleWordFromDegrees(double degrees) { return WordFromSteps(degrees, kAngleStep); }

double ScaledWordFromDegrees(double value) { return WordFromSteps(value, kScaleStep); }

double ClampToWord(double& value) {
    if (value > 32767) {
        value = 32767;
    } else if (value < 0) {
        if (value < -32767) value = -32767;
        value += 65535;
    }
    return value;
}

std::string HexTextOfNumber(double number) {
    const int previousRounding = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const auto rounded = static_cast<long long>(std::nearbyint(number));
    std::fesetround(previousRounding);
    char text[32];
    if (rounded < 0) {
        std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(rounded)));
    } else {
        std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(rounded));
    }
    return text;
}

WordBytes WordOfNumber(double number) { return ParseHexWord(HexTextOfNumber(number)); }

double LeadingNumber(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    std::size_t end = begin;
    auto skipDigits = [&] {
        const std::size_t from = end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        return end > from;
    };
    const bool negative = end < text.size() && text[end] == '-';
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const std::size_t digitsStart = end;
    bool anyDigit = skipDigits();
    if (end < text.size() && text[end] == '.') {
        ++end;
        anyDigit = skipDigits() || anyDigit;
    }
    if (!anyDigit) return 0;
    double value = 0;
    std::from_chars(text.data() + digitsStart, text.data() + end, value);
    return negative ? -value : value;
}

}  // namespace quorvel

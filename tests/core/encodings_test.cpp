/*
 * Tests the conversions between text, numbers and 16-bit words: strict and lenient hex parsing,
 * degree and scaled conversions, and clamping into a word. It also tests the output path, where a
 * number becomes hex text and its word is the first four digits of that text. LeadingNumber is
 * checked for whitespace, partial numbers, overflow and underflow.
 */
#include "core/encodings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/fatal_error.h"

namespace quorvel {
namespace {

// The message, title and warning icon that ParseHexWord's FatalError must carry.
const Message kNotHex{"One of the numbers in the quorvel.cfg file is not in hex format", "File Error",
                      MessageIcon::Warning};

// HexWordOf takes one to four hex digits of either case and nothing else: no spaces, signs, 0x
// prefix, or empty text.
TEST(HexWordOf, TakesOneToFourHexDigitsAlone) {
    struct Case {
        const char* text;
        std::optional<std::uint16_t> word;
    };
    for (const Case& c : {Case{"0BC8", 0x0BC8}, Case{"bc8", 0x0BC8}, Case{"7", 7}, Case{"fFfF", 0xFFFF},
                          Case{"", std::nullopt}, Case{"12345", std::nullopt}, Case{" 12", std::nullopt},
                          Case{"12\t", std::nullopt}, Case{"0x12", std::nullopt}, Case{"-1", std::nullopt},
                          Case{"+1", std::nullopt}, Case{"G", std::nullopt}, Case{"1 2", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexWordOf(c.text), c.word);
    }
    // The string_view keeps the NUL as a second character, and the text must be refused.
    EXPECT_EQ(HexWordOf(std::string_view("1\0", 2)), std::nullopt);
}

// ParseHexWord reads at most four leading digits and ignores the rest, so "12345" and "1234zz"
// both give 0x1234.
TEST(ParseHexWord, ReadsHighAndLowByte) {
    struct Case {
        const char* text;
        std::uint16_t value;
    };
    for (const Case& c : {Case{"0BC8", 0x0BC8}, Case{"bc8", 0x0BC8}, Case{"7", 0x0007}, Case{"FF", 0x00FF},
                          Case{"FFFF", 0xFFFF}, Case{"0060", 0x0060}, Case{"12345", 0x1234}, Case{"1234zz", 0x1234}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseHexWord(c.text).value(), c.value);
    }
}

TEST(ParseHexWord, EndsTheProgramOnAnythingButHexDigits) {
    // A bad character among the first four, as in "12G4", still throws.
    for (const char* text : {"", " 12", "G", "12G4", "0x12", "-1"}) {
        SCOPED_TRACE(text);
        try {
            ParseHexWord(text);
            FAIL() << "no error";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), kNotHex);
        }
    }
}

TEST(AngleWordFromDegrees, MatchesTheStepTable) {
    const std::pair<double, double> cases[] = {{0, 0},        {0.001, 0},      {1, 182},     {90, 16384},
                                               {180, 32768},  {359.99, 65535}, {360, 65535}, {-0.001, 65534},
                                               {-180, 32766}, {-359.98, 0},    {-360, -3}};
    for (const auto& [degrees, word] : cases) {
        SCOPED_TRACE(degrees);
        EXPECT_EQ(AngleWordFromDegrees(degrees), word);
    }
}

TEST(ScaledWordFromDegrees, MatchesTheStepTable) {
    // 2 gives 311, not 2 * 155, so each value is scaled on its own rather than from the word for
    // 1.
    const std::pair<double, double> cases[] = {{0, 0}, {1, 155}, {2, 311}, {421, 65535}, {-421, -141}};
    for (const auto& [value, word] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ScaledWordFromDegrees(value), word);
    }
}

// Values above 32767 become 32767. Negatives are held at -32767 or above and then have 65535
// added, so -1 gives 65534 and -32768 gives 32768. Fractions are kept.
TEST(ClampToWord, ClampsAndStoresBack) {
    const std::pair<double, double> cases[] = {{100, 100},      {0, 0},          {32768, 32767},  {-1, 65534},
                                               {-16383, 49152}, {-32767, 32768}, {-32768, 32768}, {10.5, 10.5}};
    for (const auto& [input, clamped] : cases) {
        SCOPED_TRACE(input);
        double value = input;
        EXPECT_EQ(ClampToWord(value), clamped);
        EXPECT_EQ(value, clamped);
    }
}

// The text rounds half to even (10.5 to A, 11.5 to C) and shows negatives in 32-bit two's
// complement (-3 to FFFFFFFD). The word is the first four digits of that text, so 186A0 gives
// 0x186A.
TEST(WordOutputPath, RoundsHalfToEvenAndWrapsNegatives) {
    struct Case {
        double number;
        const char* text;
        std::uint16_t word;
    };
    for (const Case& c :
         {Case{10.5, "A", 0x000A}, Case{11.5, "C", 0x000C}, Case{10.4, "A", 0x000A}, Case{65535, "FFFF", 0xFFFF},
          Case{0, "0", 0}, Case{-3, "FFFFFFFD", 0xFFFF}, Case{-65536, "FFFF0000", 0xFFFF},
          Case{-65537, "FFFEFFFF", 0xFFFE}, Case{100000, "186A0", 0x186A}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(HexTextOfNumber(c.number), c.text);
        EXPECT_EQ(WordOfNumber(c.number).value(), c.word);
    }
}

// Past 32 bits the text is the exact hex of the number. Negatives widen to 64-bit two's complement
// and then further, so -1e30 gives 32 digits. Infinities give the text of the largest finite
// values, and NaN gives 0.
TEST(WordOutputPath, ExtendsTheRuleExactlyBeyond32Bits) {
    const double largest = std::numeric_limits<double>::max();
    const std::string largestText = "FFFFFFFFFFFFF8" + std::string(242, '0');
    const std::string lowestText =
        "FFFFFFFF" + std::string(13, '0') + "8" + std::string(242, '0');  // 2^1056 - 2^1024 + 2^971
    struct Case {
        double number;
        std::string text;
        std::uint16_t word;
    };
    const Case cases[] = {
        {4294967295.0, "FFFFFFFF", 0xFFFF},
        {4294967296.0, "100000000", 0x1000},
        {1e20, "56BC75E2D63100000", 0x56BC},
        {9223372036854775808.0, "8000000000000000", 0x8000},    // 2^63
        {18446744073709551616.0, "10000000000000000", 0x1000},  // 2^64
        {-2147483648.0, "80000000", 0x8000},
        {-2147483649.0, "FFFFFFFF7FFFFFFF", 0xFFFF},
        {-1099511627776.0, "FFFFFF0000000000", 0xFFFF},                // -2^40
        {-9223372036854775808.0, "8000000000000000", 0x8000},          // -2^63
        {-9223372036854777856.0, "FFFFFFFF7FFFFFFFFFFFF800", 0xFFFF},  // the next double below -2^63
        {-1e30, "FFFFFFF360D3632FB98B000000000000", 0xFFFF},
        {largest, largestText, 0xFFFF},
        {std::numeric_limits<double>::infinity(), largestText, 0xFFFF},
        {-std::numeric_limits<double>::infinity(), lowestText, 0xFFFF},
        {std::numeric_limits<double>::quiet_NaN(), "0", 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(HexTextOfNumber(c.number), c.text);
        EXPECT_EQ(WordOfNumber(c.number).value(), c.word);
    }
}

// The word is taken from the number itself where it can be: it must be the
// word of the number's text at every change in the number of hex digits.
TEST(WordOutputPath, WordIsTheWordOfTheTextAtEveryDigitCount) {
    // For each digit count from 0 to 17, the power is 16 raised to that count, where the hex text
    // gains a digit. Its neighbours are checked in both signs.
    for (int digits = 0; digits <= 17; ++digits) {
        const double power = std::ldexp(1.0, 4 * digits);
        for (const double number :
             {power - 1, power, power + 1, power - 0.5, power + 0.5, -power, -power - 0.5, -power + 1, -power - 1}) {
            SCOPED_TRACE(number);
            EXPECT_EQ(WordOfNumber(number), ParseHexWord(HexTextOfNumber(number)));
        }
    }
}

TEST(WordOutputPath, ClampedLimitsReachTheirWords) {
    // -16383 clamps to 49152, whose word is C000, and 40000 clamps to 32767, whose word is 7FFF.
    for (const auto& [limit, word] : {std::pair{-1.0, 0xFFFE}, {-16383.0, 0xC000}, {40000.0, 0x7FFF}, {10.5, 0x000A}}) {
        double value = limit;
        EXPECT_EQ(WordOfNumber(ClampToWord(value)).value(), word) << limit;
    }
    // Limit texts beyond 64 bits and beyond the double range clamp like any large limit.
    const std::string digits400(400, '9');
    // 400 nines read as the largest double, so they clamp to 32767; the negative form gives the
    // word 8000.
    for (const auto& [text, word] : {std::pair<std::string, int>{"99999999999999999999", 0x7FFF},
                                     {digits400, 0x7FFF},
                                     {"-" + digits400, 0x8000}}) {
        double value = LeadingNumber(text);
        EXPECT_EQ(WordOfNumber(ClampToWord(value)).value(), word) << text;
    }
}

// Leading whitespace is skipped and the longest numeric prefix is read; text with no number reads
// as 0. Values beyond the double range give the largest finite double of that sign, and values too
// small give 0.
TEST(LeadingNumber, ReadsThePrefixThatFormsANumber) {
    const std::pair<const char*, double> cases[] = {{"12.5", 12.5}, {"  -3", -3}, {"100abc", 100}, {"", 0},
                                                    {"abc", 0},     {"+7", 7},    {".5", 0.5},     {"-.25x", -0.25},
                                                    {"1.2.3", 1.2}, {"-", 0},     {"5.", 5}};
    const std::string beyond = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(LeadingNumber(beyond + ".5x"), std::numeric_limits<double>::max());
    EXPECT_EQ(LeadingNumber("  -" + beyond), -std::numeric_limits<double>::max());
    EXPECT_EQ(LeadingNumber(tiny), 0.0);
    EXPECT_EQ(LeadingNumber("-" + tiny), 0.0);
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(LeadingNumber(text), number);
    }
}

}  // namespace
}  // namespace quorvel

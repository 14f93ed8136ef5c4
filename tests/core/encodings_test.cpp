#include "core/encodings.h"

#include <gtest/gtest.h>

#include "core/fatal_error.h"

namespace quorvel {
namespace {

const Message kNotHex{"One of the numbers in the quorvel.cfg file is not in hex format", "File Error",
                      MessageIcon::Warning};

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
    const std::pair<double, double> cases[] = {{0, 0}, {1, 155}, {2, 311}, {421, 65535}, {-421, -141}};
    for (const auto& [value, word] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ScaledWordFromDegrees(value), word);
    }
}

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

TEST(WordOutputPath, ClampedLimitsReachTheirWords) {
    for (const auto& [limit, word] : {std::pair{-1.0, 0xFFFE}, {-16383.0, 0xC000}, {40000.0, 0x7FFF}, {10.5, 0x000A}}) {
        double value = limit;
        EXPECT_EQ(WordOfNumber(ClampToWord(value)).value(), word) << limit;
    }
}

TEST(LeadingNumber, ReadsThePrefixThatFormsANumber) {
    const std::pair<const char*, double> cases[] = {{"12.5", 12.5}, {"  -3", -3}, {"100abc", 100}, {"", 0},
                                                    {"abc", 0},     {"+7", 7},    {".5", 0.5},     {"-.25x", -0.25},
                                                    {"1.2.3", 1.2}, {"-", 0},     {"5.", 5}};
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(LeadingNumber(text), number);
    }
}

}  // namespace
}  // namespace quorvel

/*
 * Tests for the degree calculator. They check the angle of the line through two points in each
 * view, that bad or degenerate fields show one field error and leave the old result, how degrees
 * are formatted, the axis letters of each view, and that clearing the form keeps its view. Each
 * form test records shown messages with MessageRecorder instead of displaying them.
 */
#include "app/degree.h"

#include <gtest/gtest.h>

#include "support/message_recorder.h"

namespace quorvel {
namespace {

using testing::MessageRecorder;

// Both points are given as text, as typed into the boxes, together with the view and the exact
// expected result text.
struct LineCase {
    const char* x1;
    const char* y1;
    const char* x2;
    const char* y2;
    DegreeView view;
    const char* degrees;
};

class DegreeLineTest : public ::testing::TestWithParam<LineCase> {};

// The form starts with "old" as its result, so an equal result proves the line replaced it, and no
// message may be shown.
TEST_P(DegreeLineTest, ShowsTheAngleOfTheLine) {
    const LineCase& c = GetParam();
    MessageRecorder messages;
    DegreeForm form{c.x1, c.y1, c.x2, c.y2, "old", c.view};
    CalculateDegrees(form, messages);
    EXPECT_EQ(form.degrees, c.degrees);
    EXPECT_TRUE(messages.shown.empty());
}

// Wherever the same points are tried in both Front and Side, the two views expect the same text,
// while Top measures from the other axis.
INSTANTIATE_TEST_SUITE_P(
    AllViews, DegreeLineTest,
    ::testing::Values(
        // A slope of one half: the arctangent of 0.5 from the first axis, 90 minus it from the vertical.
        LineCase{"1", "1", "3", "2", DegreeView::Top, "26.565051177078"},
        LineCase{"1", "1", "3", "2", DegreeView::Front, "63.434948822922"},
        LineCase{"1", "1", "3", "2", DegreeView::Side, "63.434948822922"},
        // The order of the points does not matter.
        LineCase{"3", "2", "1", "1", DegreeView::Top, "26.565051177078"},
        LineCase{"0", "0", "4", "4", DegreeView::Top, "45"}, LineCase{"0", "0", "4", "4", DegreeView::Front, "45"},
        LineCase{"0", "0", "4", "4", DegreeView::Side, "45"},
        // Either sign enters the differences like any other value.
        LineCase{"-2", "3", "2", "-1", DegreeView::Top, "45"},
        LineCase{"-1.5", "-0.5", "1.5", "-0.5", DegreeView::Top, "0"},
        // Equal second coordinates.
        LineCase{"1", "5", "7", "5", DegreeView::Top, "0"}, LineCase{"1", "5", "7", "5", DegreeView::Front, "90"},
        LineCase{"1", "5", "7", "5", DegreeView::Side, "90"},
        // Equal first coordinates: a line along the second axis, whichever way it runs.
        LineCase{"3", "1", "3.0", "9", DegreeView::Top, "90"}, LineCase{"3", "1", "3", "-4", DegreeView::Front, "0"},
        LineCase{"-2", "7", "-2", "0", DegreeView::Side, "0"},
        // Blanks around a number, a sign, an exponent.
        LineCase{" 1 ", "\t1", "+3", "2e0", DegreeView::Top, "26.565051177078"},
        LineCase{".5", "0", "1.", "0.5", DegreeView::Top, "45"}));

TEST(DegreeTest, FieldErrorKeepsTheOldResult) {
    // Each text goes into the first field only, with the other fields valid. The list covers
    // blanks, a comma, hexadecimal, inf and nan, a lone sign or point, a bare exponent and an
    // exponent that overflows a double.
    const char* bad[] = {"", " ", "abc", "1,5", "1.2.3", "12abc", "0x10", "inf", "nan", ".", "-", "1e", "1e999", "--1"};
    for (const char* text : bad) {
        MessageRecorder messages;
        // The old result "26.5" must survive every bad entry.
        DegreeForm form{text, "1", "3", "2", "26.5", DegreeView::Top};
        CalculateDegrees(form, messages);
        EXPECT_EQ(form.degrees, "26.5") << text;
        ASSERT_EQ(messages.shown.size(), 1u) << text;
        EXPECT_EQ(messages.shown[0],
                  (Message{"Some of the fields are missing or incorrect", "Field Error", MessageIcon::Error}));
    }
}

TEST(DegreeTest, TheSamePointTwiceIsAFieldErrorInEveryView) {
    for (const DegreeView view : {DegreeView::Top, DegreeView::Front, DegreeView::Side}) {
        MessageRecorder messages;
        // "3.0" and "1e0" parse to the same point as "3" and "1", so text that differs still makes
        // a zero-length line.
        DegreeForm form{"3", "1", "3.0", "1e0", "", view};
        CalculateDegrees(form, messages);
        EXPECT_EQ(form.degrees, "");
        EXPECT_EQ(messages.shown, std::vector<Message>{kFieldErrorMessage});
    }
}

TEST(DegreeTest, DifferencesBeyondADoubleAreAFieldError) {
    MessageRecorder messages;
    // Each coordinate parses, but the differences of 2e308 overflow a double.
    DegreeForm form{"-1e308", "-1e308", "1e308", "1e308", "7", DegreeView::Top};
    CalculateDegrees(form, messages);
    EXPECT_EQ(form.degrees, "7");
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(DegreeTest, FormatsFifteenSignificantDigitsWithoutTrailingZerosOrExponent) {
    EXPECT_EQ(FormatDegrees(0), "0");
    EXPECT_EQ(FormatDegrees(12.5), "12.5");
    EXPECT_EQ(FormatDegrees(90), "90");
    EXPECT_EQ(FormatDegrees(1.0 / 3), "0.333333333333333");
    // Rounded at fifteen significant digits, 89.99999999999999 becomes 90 with no trailing zeros.
    EXPECT_EQ(FormatDegrees(89.99999999999999), "90");
    EXPECT_EQ(FormatDegrees(0.00001), "0.00001");
    // Small values keep fifteen significant digits but are written without an exponent.
    EXPECT_EQ(FormatDegrees(0.000012345678901234567), "0.0000123456789012346");
}

TEST(DegreeTest, AxisLettersOfEachView) {
    EXPECT_EQ(AxisLettersOf(DegreeView::Top), (AxisLetters{"X", "Z"}));
    EXPECT_EQ(AxisLettersOf(DegreeView::Front), (AxisLetters{"X", "Y"}));
    EXPECT_EQ(AxisLettersOf(DegreeView::Side), (AxisLetters{"Z", "Y"}));
}

TEST(DegreeTest, ClearEmptiesTheBoxesAndKeepsTheView) {
    DegreeForm form{"1", "2", "3", "4", "5", DegreeView::Side};
    ClearDegreeForm(form);
    // The concatenation is empty only if all five text boxes are empty.
    EXPECT_EQ(form.x1 + form.y1 + form.x2 + form.y2 + form.degrees, "");
    EXPECT_EQ(form.view, DegreeView::Side);
}

}  // namespace
}  // namespace quorvel

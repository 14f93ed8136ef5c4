/*
 * Tests GenerateGearCode by turning the written words into hex byte text and comparing it with
 * expected strings. Those strings are built from lists of four-digit words by WordBytes, and
 * joined segment by segment. Each record comes from Gear, which fixes the position and angles and
 * takes the side, flag and option fields as text. The tests show which record is used, how side
 * and reverse flags change the angle words, and which segments each option value writes, and in
 * what order, for standard and rotating gear.
 */
#include <gtest/gtest.h>

#include "motion_bytes.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

using testing::HexBytes;
using testing::Join;
using testing::MotionLines;
using testing::WordBytes;

// X 1, Y 2, Z 3, BANK 0, HEADING 10; side, reverse flags, rotating and options as given.
std::string Gear(const std::string& sideToOptions, const std::string& pitch = "0") {
    // Pitch goes in the fourth field and defaults to "0". The tests below use "20" so that pitch
    // words appear in the segments.
    return "Main(Gear):GEAR:1:2:3:" + pitch + ":0:0:0:10:0:" + sideToOptions + ":";
}

std::string Emit(const std::vector<std::string>& records) {
    WordWriter out;
    GenerateGearCode(out, MotionLines(records), "Main(Gear)");
    // HexBytes gives each byte as two hex digits followed by a space, with no trailing space. So n
    // bytes make 3n - 1 characters.
    return HexBytes(out.bytes());
}

// The whole output for a left gear with no options: four 24-byte calls, each starting 0046 0018
// and ending 0022.
const std::string kS0 = WordBytes(
    "0046 0018 009B 0137 01D3 0000 0000 8000 0000 0000 0000 0022 0046 0018 0000 0000 0000 C000 006E 0000 0000 F8E2 "
    "0000 0022 0046 0018 0000 0000 0000 0000 0000 7FFE 0000 071C 0000 0022 0046 0018 FF63 FEC7 FE2B 0000 0000 0000 "
    "0000 0000 0000 0022");
// This chain is appended after kS0 when the rotating field is set on a right gear.
const std::string kRightT0 = WordBytes(
    "0046 0018 009B 0137 01D3 0000 0000 FFFF 0000 0000 0000 0022 0046 0018 0000 0000 0000 0000 0000 0000 0000 0000 "
    "0000 0022 0046 0018 0000 0000 0000 0000 0000 FFFF 0000 C000 006E 0022 0046 0018 FF63 FEC7 FE2B 0000 0000 0000 "
    "0000 0000 0000 0022");

TEST(GearCode, StandardGearWithoutDelay) {
    const std::string code = Emit({Gear("1:0:0:0:0:0:0")});
    EXPECT_EQ(code, kS0);
    // The first 10 bytes are 29 characters. The words 009B 0137 01D3 appear as 9B 00 37 01 D3 01,
    // so each word is written low byte first.
    EXPECT_EQ(code.substr(0, 29), "46 00 18 00 9B 00 37 01 D3 01");
}

TEST(GearCode, RightRotatingGearAddsTheRotationChain) {
    EXPECT_EQ(Emit({Gear("0:1:0:0:0:1:0")}), Join({kS0, kRightT0}));
}

TEST(GearCode, TheLastMatchingRecordIsUsed) {
    // Both records carry the name "Main(Gear)". The earlier 9:9:9 one is ignored, and the output
    // equals that of the later record alone.
    EXPECT_EQ(Emit({"Main(Gear):GEAR:9:9:9:0:0:0:0:0:0:1:0:0:0:0:0:0:", Gear("1:0:0:0:0:0:0")}), kS0);
}

TEST(GearCode, RotationBankFollowsSideAndReverseRotation) {
    // Opening bank word of T0 and its undo bank word, for BANK 0.
    const struct {
        std::string sideToOptions;
        std::string openingBank;
        std::string undoBank;
    } cases[] = {
        {"1:0:0:0:0:1:0", "00 80", "FE 7F"},  // left, not reversed: BANK + 180
        {"1:0:0:1:0:1:0", "00 00", "00 00"},  // left, reversed: unchanged
        {"0:1:0:0:0:1:0", "FF FF", "FF FF"},  // right, not reversed: BANK + 360
        {"0:1:0:1:0:1:0", "00 80", "FE 7F"},  // right, reversed: BANK + 180
    };
    for (const auto& c : cases) {
        // Skipping 96 × 3 characters drops the 96-byte retraction segment, leaving the rotation
        // chain.
        const std::string t0 = Emit({Gear(c.sideToOptions)}).substr(96 * 3);
        // Offset 14 is a word inside the first call. Offset 48 + 14 is the same word in the third
        // call, two 24-byte calls later.
        EXPECT_EQ(t0.substr(14 * 3, 5), c.openingBank) << c.sideToOptions;
        EXPECT_EQ(t0.substr((48 + 14) * 3, 5), c.undoBank) << c.sideToOptions;
    }
}

TEST(GearCode, ReverseRetractionKeepsBankAndHeading) {
    const std::string code = Emit({Gear("1:0:0:0:1:0:0")});
    // Compared with kS0, the first call's 8000 becomes 0000, and F8E2 and 071C trade places
    // between the second and fourth calls.
    EXPECT_EQ(code, WordBytes("0046 0018 009B 0137 01D3 0000 0000 0000 0000 0000 0000 0022 0046 0018 0000 0000 0000 "
                              "C000 006E 0000 0000 071C 0000 0022 0046 0018 0000 0000 0000 0000 0000 0000 0000 F8E2 "
                              "0000 0022 0046 0018 FF63 FEC7 FE2B 0000 0000 0000 0000 0000 0000 0022"));
}

// The segments of a left gear, nothing reversed, PITCH 20: retraction words b 8000,
// h F8E2, b' 7FFE, h' 071C; rotation words b 8000, p F1C6, b' 7FFE, p' 0E38.
const std::string kOpening = "0046 0018 009B 0137 01D3 0000 0000 8000 0000 0000 0000 0022";
const std::string kClosing = "0046 0018 FF63 FEC7 FE2B 0000 0000 0000 0000 0000 0000 0022";
const std::string kRetractionUndo = "0046 0018 0000 0000 0000 0000 0000 7FFE 0000 071C 0000 0022";

std::string Call(const std::string& pitch, const std::string& pitchVariable, const std::string& heading,
                 const std::string& headingVariable) {
    // Builds one 12-word call in which only the two pitch words and the two heading words vary,
    // and every other slot is zero.
    return "0046 0018 0000 0000 0000 " + pitch + " " + pitchVariable + " 0000 0000 " + heading + " " + headingVariable +
           " 0022";
}
std::string RotationUndo(const std::string& heading, const std::string& headingVariable) {
    return "0046 0018 0000 0000 0000 0E38 0000 7FFE 0000 " + heading + " " + headingVariable + " 0022";
}
std::string Retraction(const std::string& leadIn, const std::string& middle) {
    // A segment is its lead-in words, then the opening call, the middle calls, the undo call and
    // the closing call, in that order.
    return WordBytes(leadIn + " " + kOpening + " " + middle + " " + kRetractionUndo + " " + kClosing);
}
std::string Rotation(const std::string& leadIn, const std::string& middle, const std::string& undo) {
    return WordBytes(leadIn + " " + kOpening + " " + middle + " " + undo + " " + kClosing);
}

const std::string kSwing = Call("C000", "006E", "F8E2", "0000");
const std::string kHeadingOnly = Call("0000", "0000", "F8E2", "0000");
const std::string kPitchOnly = Call("F1C6", "0000", "0000", "0000");
const std::string kDrivenPitch = Call("0000", "006E", "0000", "0000");
const std::string kDrivenHeading = Call("0000", "0000", "0000", "006E");

// A 96-byte segment with no lead-in: four 24-byte calls.
const std::string kSegS0 = Retraction("", kSwing);
const std::string kSegT0 = Rotation("", kPitchOnly, RotationUndo("C000", "006E"));
// The segment lists below are grouped as the option table uses them: 1 uses SF1 and SF2, 2 uses
// SB1 and SB2, and 4 uses SFB1 to SFB3, each with its T counterpart.
const std::string kSegSF1 = Retraction("0024 006E 006E 1FFF 7FFF", kHeadingOnly);
// Each segment's lead-in differs in length. For example, SF1 has 5 words plus four calls, making
// 106 bytes. SF2 has 10 words plus five calls, making 140 bytes. Together they make the 246
// expected for option 1.
const std::string kSegSF2 =
    Retraction("000D 008C 0024 000E 006E 0000 1FFF 000D 0006 0022", kSwing + " " + kDrivenPitch);
const std::string kSegTF1 = Rotation("0024 006E 006E 1FFF 7FFF", kPitchOnly, RotationUndo("0000", "0000"));
const std::string kSegTF2 = Rotation("000D 008C 0024 000E 006E 0000 1FFF 000D 0006 0022",
                                     kPitchOnly + " " + kDrivenHeading, RotationUndo("C000", "006E"));
const std::string kSegSB1 = Retraction("0024 006E 006E 0000 1FFF", Call("C000", "0000", "F8E2", "0000"));
const std::string kSegSB2 = Retraction("000D 008C 0024 000E 006E 1FFF 7FFF 000D 0006 0022",
                                       Call("8000", "006E", "F8E2", "0000") + " " + kDrivenPitch);
const std::string kSegTB1 = Rotation("0024 006E 006E 0000 1FFF", kPitchOnly, RotationUndo("C000", "0000"));
const std::string kSegTB2 = Rotation("000D 008C 0024 000E 006E 1FFF 7FFF 000D 0006 0022",
                                     kPitchOnly + " " + kDrivenHeading, RotationUndo("8000", "006E"));
const std::string kSegSFB1 = Retraction("0024 006E 006E 0000 0FFF", Call("C000", "0000", "F8E2", "0000"));
// SFB1 is 106 bytes, SFB2 is 14 + 120 = 134, and SFB3 is 20 + 96 = 116, giving the 356 expected
// for option 4.
const std::string kSegSFB2 =
    Retraction("000D 00FA 0024 0086 006E 0FFF 2FFF", Call("A000", "006E", "F8E2", "0000") + " " + kDrivenPitch);
const std::string kSegSFB3 = Retraction("000D 0074 0024 000E 006E 1FFF 7FFF 000D 0006 0022", kHeadingOnly);
const std::string kSegTFB1 =
    Rotation("0024 006E 006E 0000 0FFF", Call("F1C6", "0000", "C000", "0000"), RotationUndo("0000", "0000"));
const std::string kSegTFB2 =
    Rotation("000D 00FA 0024 0086 006E 0FFF 2FFF", Call("F1C6", "0000", "A000", "006E") + " " + kDrivenHeading,
             RotationUndo("0000", "0000"));
const std::string kSegTFB3 =
    Rotation("000D 0074 0024 000E 006E 1FFF 7FFF 000D 0006 0022", kPitchOnly, RotationUndo("0000", "0000"));

TEST(GearCode, EveryOptionWritesItsSegmentsInOrder) {
    const struct {
        std::string options;
        std::string standard;
        std::size_t standardBytes;
        std::string rotating;
        std::size_t rotatingBytes;
    } cases[] = {
        {"0", kSegS0, 96, Join({kSegS0, kSegT0}), 192},
        {"8", Join({kSegS0, kSegS0}), 192, Join({kSegS0, kSegS0, kSegT0, kSegT0}), 384},
        {"1", Join({kSegSF1, kSegSF2}), 246, Join({kSegSF1, kSegSF2, kSegTF1, kSegTF2}), 492},
        {"2", Join({kSegSB1, kSegSB2}), 246, Join({kSegSB1, kSegSB2, kSegTB1, kSegTB2}), 492},
        {"4", Join({kSegSFB1, kSegSFB2, kSegSFB3}), 356,
         Join({kSegSFB1, kSegSFB2, kSegSFB3, kSegTFB1, kSegTFB2, kSegTFB3}), 712},
        // A delay ignores the 180 bit.
        {"9", Join({kSegSF1, kSegSF2}), 246, Join({kSegSF1, kSegSF2, kSegTF1, kSegTF2}), 492},
        {"10", Join({kSegSB1, kSegSB2}), 246, Join({kSegSB1, kSegSB2, kSegTB1, kSegTB2}), 492},
        {"12", Join({kSegSFB1, kSegSFB2, kSegSFB3}), 356,
         Join({kSegSFB1, kSegSFB2, kSegSFB3, kSegTFB1, kSegTFB2, kSegTFB3}), 712},
    };
    for (const auto& c : cases) {
        // Left gear with pitch 20. The only difference between the two emits is the rotating
        // field.
        const std::string standard = Emit({Gear("1:0:0:0:0:0:" + c.options, "20")});
        EXPECT_EQ(standard, c.standard) << "options " << c.options;
        // The length check guards the byte count on its own. For example, 246 bytes must give 737
        // characters.
        EXPECT_EQ(standard.size(), c.standardBytes * 3 - 1) << "options " << c.options;
        const std::string rotating = Emit({Gear("1:0:0:0:0:1:" + c.options, "20")});
        EXPECT_EQ(rotating, c.rotating) << "options " << c.options;
        EXPECT_EQ(rotating.size(), c.rotatingBytes * 3 - 1) << "options " << c.options;
    }
}

TEST(GearCode, OptionsAreReadAsARoundedNumber) {
    // 1.2 rounds to 1. An empty options field gives the same output as 0.
    EXPECT_EQ(Emit({Gear("1:0:0:0:0:0:1.2", "20")}), Join({kSegSF1, kSegSF2}));
    EXPECT_EQ(Emit({Gear("1:0:0:0:0:0:", "20")}), kSegS0);
    // 255 gives the same output as 1, so with 1 set the other bits change nothing. 252 has the 4
    // and 8 bits but not 1 or 2, so it matches option 4.
    EXPECT_EQ(Emit({Gear("1:0:0:0:0:0:255", "20")}), Join({kSegSF1, kSegSF2}));
    EXPECT_EQ(Emit({Gear("1:0:0:0:0:0:252", "20")}), Join({kSegSFB1, kSegSFB2, kSegSFB3}));
}

}  // namespace
}  // namespace quorvel

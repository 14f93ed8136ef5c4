#include <gtest/gtest.h>

#include "core/fatal_error.h"
#include "motion_bytes.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

using testing::Bytes;
using testing::HexBytes;
using testing::MotionLines;

const std::string kDoor = "Door(Custom):CUSTOMH:1:0:2.5:0:0:90:0:0:6E:0:0:0:0:0:0:0:";

std::string Emit(const std::vector<std::string>& records, const std::string& type) {
    WordWriter out;
    EmitCustomMotion(out, MotionLines(records), "Door(Custom)", ShapeOfType(type));
    return HexBytes(out.bytes());
}

// Bytes 'count' pairs long from byte 'offset' of a hex text.
std::string Pairs(const std::string& hex, std::size_t offset, std::size_t count) {
    return hex.substr(offset * 3, count * 3 - 1);
}

TEST(CustomCode, DoorOnTheHeadingAxis) {
    EXPECT_EQ(
        Emit({kDoor}, "CUSTOMH"),
        Bytes("46 00 18 00 9B 00 00 00 85 01 00 00 00 00 00 40 00 00 00 00 00 00 22 00 / 46 00 18 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 22 00 / 46 00 18 00 00 00 00 00 00 00 00 00 00 00 FE BF "
              "00 00 00 00 6E 00 22 00 / 46 00 18 00 63 FF 00 00 79 FE 00 00 00 00 00 00 00 00 00 00 00 00 22 00"));
}

TEST(CustomCode, ReversedDoorTurnsTheBankTo270) {
    const std::string code = Emit({"Door(Custom):CUSTOMH:1:0:2.5:0:0:90:0:0:6E:0:0:1:0:0:0:0:"}, "CUSTOMH");
    EXPECT_EQ(Pairs(code, 14, 2), "01 C0");
    EXPECT_EQ(Pairs(code, 48 + 14, 2), "FD 3F");
    EXPECT_EQ(Pairs(code, 48 + 10, 2), "00 00");
}

TEST(CustomCode, ReverseAdjustsTheAnglesOfEachAxis) {
    // Pitch 20, bank 90, heading 10 in every record; the axis decides which two move.
    // Word offsets: pitch 10, bank 14, heading 18 within a call; calls 24 bytes apart.
    const struct {
        std::string type;
        std::string record;
        std::vector<std::pair<std::size_t, std::string>> words;
    } cases[] = {
        // Bank 270 in call 1, heading -10 in call 2, both negated in call 3.
        {"CUSTOMP",
         "Door(Custom):CUSTOMP:0:0:0:20:6E:90:0:10:0:0:0:1:0:0:0:0:",
         {{14, "01 C0"}, {24 + 18, "E2 F8"}, {48 + 14, "FD 3F"}, {48 + 18, "1C 07"}}},
        // Bank 270 in call 1, pitch -20 in call 2, both negated in call 3.
        {"CUSTOMH",
         "Door(Custom):CUSTOMH:0:0:0:20:0:90:0:10:6E:0:0:1:0:0:0:0:",
         {{14, "01 C0"}, {24 + 10, "C6 F1"}, {48 + 10, "38 0E"}, {48 + 14, "FD 3F"}}},
        // Pitch -20 in call 1, heading 190 in call 2, both negated in call 3.
        {"CUSTOMB",
         "Door(Custom):CUSTOMB:0:0:0:20:0:90:6E:10:0:0:0:1:0:0:0:0:",
         {{10, "C6 F1"}, {24 + 18, "1D 87"}, {48 + 10, "38 0E"}, {48 + 18, "E1 78"}}},
    };
    for (const auto& c : cases) {
        const std::string code = Emit({c.record}, c.type);
        for (const auto& [offset, word] : c.words) EXPECT_EQ(Pairs(code, offset, 2), word) << c.type << " " << offset;
    }
}

TEST(CustomCode, PartRotationAndVariableDriveTheAxisOfTheMotion) {
    // Part rotation 45 (word 2000), variable 0D0C, all other angles 0.
    const struct {
        std::string type;
        std::string record;
        std::size_t rotation;  // byte offset of the rotation word; the variable follows it
    } cases[] = {
        {"CUSTOMP", "Door(Custom):CUSTOMP:0:0:0:0:0D0C:0:0:0:0:0:0:0:45:0:0:0:", 24 + 10},
        {"CUSTOMH", "Door(Custom):CUSTOMH:0:0:0:0:0:0:0:0:0D0C:0:0:0:45:0:0:0:", 48 + 18},
        {"CUSTOMB", "Door(Custom):CUSTOMB:0:0:0:0:0:0:0D0C:0:0:0:0:0:45:0:0:0:", 24 + 14},
    };
    for (const auto& c : cases) {
        const std::string code = Emit({c.record}, c.type);
        EXPECT_EQ(Pairs(code, c.rotation, 4), "00 20 0C 0D") << c.type;
        // Nothing else but opcodes, distances and returns is non-zero.
        std::string rest = code;
        rest.replace(c.rotation * 3, 11, "00 00 00 00");
        const std::string zeroCall = "46 00 18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 22 00";
        EXPECT_EQ(rest, zeroCall + " " + zeroCall + " " + zeroCall + " " + zeroCall) << c.type;
    }
}

TEST(CustomCode, RecordIsTheOneOfTheRequestedAxis) {
    const std::string pitchDoor = "Door(Custom):CUSTOMP:1:0:2.5:0:6E:0:0:90:0:0:0:0:0:0:0:0:";
    EXPECT_EQ(Emit({kDoor, pitchDoor}, "CUSTOMH"), Emit({kDoor}, "CUSTOMH"));
    EXPECT_EQ(Emit({kDoor, pitchDoor}, "CUSTOMP"), Emit({pitchDoor}, "CUSTOMP"));
}

TEST(CustomCode, OtherTypesWriteNothing) { EXPECT_EQ(Emit({kDoor}, "CUSTOMX"), ""); }

TEST(CustomCode, VariableThatIsNotHexEndsTheProgramBeforeAnyWord) {
    WordWriter out;
    try {
        EmitCustomMotion(out, MotionLines({"Door(Custom):CUSTOMH:1:0:2.5:0:0:90:0:0:6G:0:0:0:0:0:0:0:"}),
                         "Door(Custom)", MacroShape::CustomH);
        FAIL() << "no fatal error";
    } catch (const FatalError& error) {
        // The first line is the library's; the second says where the word really stands.
        EXPECT_EQ(error.message(), (Message{"One of the numbers in the quorvel.cfg file is not in hex format\n"
                                            "motions.dat: the variable \"6G\" of the motion \"Door(Custom)\" is not "
                                            "hexadecimal",
                                            "File Error", MessageIcon::Warning}));
    }
    EXPECT_EQ(out.size(), 0u);
}

}  // namespace
}  // namespace quorvel

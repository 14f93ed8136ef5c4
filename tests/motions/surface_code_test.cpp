/*
 * Checks the byte code EmitSurfaceMotion writes for one control-surface motion record. Each case
 * builds a colon-separated record, emits it into a WordWriter under its name and the shape its
 * type gives, and compares the spaced hex text with expected blocks. TailBlock builds the expected
 * four-call block, either as stored or turned over, so the tests can state which blocks come out
 * turned over for each surface type and each side-and-reverse flag set. Further cases pin zero
 * angles, loose number reading and a shape that writes nothing.
 */
#include <gtest/gtest.h>

#include "motion_bytes.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

using testing::Bytes;
using testing::HexBytes;
using testing::Join;
using testing::MotionLines;

// The Tail surface: X 0, Y 0.5, Z -12.25, sweep 5, bank 0.
std::string TailRecord(const std::string& tag, const std::string& type, const std::string& sideAndReverse) {
    // The three flag fields go after nine number fields and are followed by four zeros, so cases
    // differ only in tag, type and flags. The callers pass Emit the same "Tail(tag)" text that
    // opens the record.
    return "Tail(" + tag + "):" + type + ":0:0.5:-12.25:5:0:0:0:0:0:" + sideAndReverse + ":0:0:0:0:";
}

// Runs the generator on a one-record motion list and returns the bytes as spaced hex: two digits
// and a space per byte, so n bytes give 3n-1 characters.
std::string Emit(const std::string& record, const std::string& name, const std::string& type) {
    WordWriter out;
    EmitSurfaceMotion(out, MotionLines({record}), name, ShapeOfType(type));
    return HexBytes(out.bytes());
}

// The Tail block as stored (bank 0, sweep 5) or turned over (bank 180, sweep -5).
std::string TailBlock(bool turnedOver, const std::string& variable) {
    // Only four words differ between the two forms: the hinge word of the first call, the sweep
    // word of the second, and the undone sweep and bank words of the third. The undone sweep is
    // always the other form's sweep.
    const std::string toHinge = turnedOver ? "00 80" : "00 00";
    const std::string sweep = turnedOver ? "70 FC" : "8E 03";
    const std::string sweepUndone = turnedOver ? "8E 03" : "70 FC";
    const std::string bankUndone = turnedOver ? "FE 7F" : "00 00";
    // Four 24-byte calls make 96 bytes. The variable word sits in the third call, just before its
    // closing word.
    return Bytes("46 00 18 00 00 00 4D 00 88 F8 00 00 00 00 " + toHinge + " 00 00 00 00 00 00 22 00 " +
                 "46 00 18 00 00 00 00 00 00 00 " + sweep + " 00 00 00 00 00 00 00 00 00 00 22 00 " +
                 "46 00 18 00 00 00 00 00 00 00 " + sweepUndone + " 00 00 " + bankUndone + " 00 00 00 00 " + variable +
                 " 22 00 46 00 18 00 00 00 B1 FF 76 07 00 00 00 00 00 00 00 00 00 00 00 00 22 00");
}

TEST(SurfaceCode, LeftElevatorTailIsTurnedOver) {
    // The literal also pins TailBlock itself, since the same bytes are compared with both the
    // generator's output and the helper's turned-over form.
    const std::string expected = Bytes(
        "46 00 18 00 00 00 4D 00 88 F8 00 00 00 00 00 80 00 00 00 00 00 00 22 00 / 46 00 18 00 00 00 00 00 00 00 70 FC "
        "00 00 00 00 00 00 00 00 00 00 22 00 / 46 00 18 00 00 00 00 00 00 00 8E 03 00 00 FE 7F 00 00 00 00 4E 00 22 00 "
        "/ 46 00 18 00 00 00 B1 FF 76 07 00 00 00 00 00 00 00 00 00 00 00 00 22 00");
    // Left, not reversed ("1:0:0"): an elevator comes out turned over.
    EXPECT_EQ(Emit(TailRecord("Elevator", "ELEVATOR", "1:0:0"), "Tail(Elevator)", "ELEVATOR"), expected);
    EXPECT_EQ(TailBlock(true, "4E 00"), expected);
}

TEST(SurfaceCode, ReversedRudderTailIsAsStored) {
    // "1:0:1" is left reversed, which the table below also gives as not turned over for a rudder.
    EXPECT_EQ(Emit(TailRecord("Rudder", "RUDDER", "1:0:1"), "Tail(Rudder)", "RUDDER"), TailBlock(false, "4C 00"));
}

TEST(SurfaceCode, LeftElevonWritesTheAileronBlockAsStoredThenTheElevatorBlockTurnedOver) {
    const std::string code = Emit(TailRecord("Elevon", "ELEVON", "1:0:0"), "Tail(Elevon)", "ELEVON");
    // An elevon writes the aileron variable's block first, as stored, then the elevator variable's
    // block turned over.
    EXPECT_EQ(code, Join({TailBlock(false, "6A 00"), TailBlock(true, "4E 00")}));
    // Two 96-byte blocks make 192 bytes, whose spaced hex is 3 × 192 − 1 characters.
    EXPECT_EQ(Bytes(code).size(), 192u * 3 - 1);
}

TEST(SurfaceCode, SideAndReverseDecideEveryBlock) {
    struct Case {
        std::string tag;
        std::string type;
        std::vector<std::string> variables;
        // Turned over per block, for left, left reversed, right, right reversed.
        std::vector<std::array<bool, 4>> turnedOver;
    };
    const Case cases[] = {
        {"Elevator", "ELEVATOR", {"4E 00"}, {{true, false, false, true}}},
        {"Aileron", "AILERON", {"6A 00"}, {{false, true, false, true}}},
        {"Flap", "FLAP", {"6C 00"}, {{false, true, true, false}}},
        {"Spoiler", "SPOILER", {"7C 00"}, {{true, false, false, true}}},
        {"Rudder", "RUDDER", {"4C 00"}, {{true, false, true, false}}},
        {"Elevon", "ELEVON", {"6A 00", "4E 00"}, {{false, true, false, true}, {true, false, false, true}}},
        {"Ruddervator", "RUDDERVATOR", {"4C 00", "4E 00"}, {{true, false, true, false}, {true, false, false, true}}},
    };
    // Flag sets in the column order of turnedOver: left, left reversed, right, right reversed.
    const std::array<std::string, 4> sides = {"1:0:0", "1:0:1", "0:1:0", "0:1:1"};
    for (const auto& c : cases) {
        for (std::size_t side = 0; side < sides.size(); ++side) {
            std::string expected;
            // Blocks are appended in the order of the case's variables, and each is turned over or
            // not by its own row of the table.
            for (std::size_t block = 0; block < c.variables.size(); ++block) {
                expected = Join({expected, TailBlock(c.turnedOver[block][side], c.variables[block])});
            }
            // The streamed type and flags name the failing combination among the 28 checked.
            EXPECT_EQ(Emit(TailRecord(c.tag, c.type, sides[side]), "Tail(" + c.tag + ")", c.type), expected)
                << c.type << " " << sides[side];
        }
    }
}

TEST(SurfaceCode, ZeroSweepAndBankGiveZeroAngleWords) {
    // With every number field zero, the first, second and fourth calls are identical all-zero
    // calls, and only the third carries the rudder variable.
    const std::string code = Emit("Flat(Rudder):RUDDER:0:0:0:0:0:0:0:0:0:1:0:1:0:0:0:0:", "Flat(Rudder)", "RUDDER");
    const std::string zeroCall = "46 00 18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 22 00";
    EXPECT_EQ(code, Join({zeroCall, zeroCall,
                          Bytes("46 00 18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 4C 00 22 00"), zeroCall}));
}

TEST(SurfaceCode, NumberFieldsAreReadAsTheirLeadingNumber) {
    // An empty X reads 0, Y 12.5 is twelve and a half, Z "3abc" is 3.
    const std::string code = Emit("Odd(Flap):FLAP::12.5:3abc:0:0:0:0:0:0:1:0:1:0:0:0:0:", "Odd(Flap)", "FLAP");
    // These 16 bytes and the first ten of the fourth call, which starts at byte 72 after three
    // 24-byte calls, are the words that change with X, Y and Z, as the Tail and zero records show.
    // Only they are checked.
    EXPECT_EQ(code.substr(0, 3 * 16 - 1), "46 00 18 00 00 00 9D 07 D3 01 00 00 00 00 00 80");
    EXPECT_EQ(code.substr(3 * 72, 3 * 10 - 1), "46 00 18 00 00 00 61 F8 2B FE");
}

TEST(SurfaceCode, UnknownTypeWritesNothing) {
    WordWriter out;
    EmitSurfaceMotion(out, MotionLines({TailRecord("Elevator", "ELEVATOR", "1:0:0")}), "Tail(Elevator)",
                      MacroShape::Gear);
    // Given the Gear shape, the generator writes nothing, even for a record it emits as an
    // elevator above.
    EXPECT_EQ(out.size(), 0u);
}

}  // namespace
}  // namespace quorvel

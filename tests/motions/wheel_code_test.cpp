/*
 * Checks the byte code EmitWheelMotion writes for one nose-wheel record, varying mostly the five
 * flag fields that end it. The output is a start section, an optional four-call steering block, a
 * fixed test section and three spin blocks. The tests assemble the expected hex from these pieces
 * with Join. Where only a few words change, Pairs picks them out by byte offset. Flags by
 * position, as the cases show: reverse spin, hidden, rudder (1) or aileron (0) steering, reverse
 * steering, steerable.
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

// Nose: X 0.5, Y -0.25, Z 3, every angle 0; fields 14 to 18 as given.
std::string Nose(const std::string& flags) { return "Nose(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:0:0:" + flags + ":"; }

// Emits under the fixed name "Nose(Wheel)", which every record here opens with, and returns spaced
// hex.
std::string Emit(const std::string& record) {
    WordWriter out;
    EmitWheelMotion(out, MotionLines({record}), "Nose(Wheel)");
    return HexBytes(out.bytes());
}

// Returns count bytes from byte offset, at three characters a byte without the trailing space. For
// example, Pairs(code, 36, 2) is the five characters from position 108.
std::string Pairs(const std::string& hex, std::size_t offset, std::size_t count) {
    return hex.substr(offset * 3, count * 3 - 1);
}

// 22 bytes. A hidden wheel's start is 20 bytes, and a shown wheel without steering keeps 22 bytes
// with a different last word.
const std::string kStart = Bytes("9F 00 00 00 00 00 39 00 0C 00 D4 07 01 00 0D 00 08 00 0D 00 A8 01");
// Four 24-byte calls, 96 bytes in all. Byte 20 of the third call holds the variable that drives
// the steering.
const std::string kSteering = Bytes(
    "46 00 18 00 4D 00 D8 FF D3 01 00 00 00 00 00 00 00 00 00 00 00 00 22 00 46 00 18 00 00 00 00 00 00 00 00 00 00 00 "
    "00 00 00 00 00 00 00 00 22 00 46 00 18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 4C 00 22 00 46 00 18 00 "
    "B1 FF 26 00 2B FE 00 00 00 00 00 00 00 00 00 00 00 00 22 00");
// Two 18-byte calls, 36 bytes, the same in every case here.
const std::string kTests = Bytes(
    "24 00 0E 00 7A 00 00 00 0A 00 0D 00 08 00 0D 00 D6 00 24 00 0E 00 26 00 00 C0 FF 3F 0D 00 08 00 0D 00 64 00");

// Four 24-byte calls; the four parameters are the only words that change, at bytes 14, 36, 62 and
// 74 of the block.
std::string SpinBlock(const std::string& bank, const std::string& variable, const std::string& bankUndone,
                      const std::string& toEnd) {
    return Bytes("46 00 18 00 4D 00 D8 FF D3 01 00 00 00 00 " + bank +
                 " 00 00 00 00 00 00 22 00 46 00 18 00 00 00 00 00 00 00 00 00 " + variable +
                 " 00 00 00 00 00 00 00 00 22 00 46 00 18 00 00 00 00 00 00 00 00 00 00 00 " + bankUndone +
                 " 00 00 00 00 00 00 22 00 46 00 " + toEnd +
                 " B1 FF 26 00 2B FE 00 00 00 00 00 00 00 00 00 00 00 00 22 00");
}

// The three blocks of a wheel without reverse spin: the first is not turned, and the third uses a
// different variable word.
const std::string kSpinBlocks =
    Join({SpinBlock("00 00", "06 00", "00 00", "D8 00"), SpinBlock("00 80", "06 00", "FE 7F", "78 00"),
          SpinBlock("00 80", "58 00", "FE 7F", "18 00")});

TEST(WheelCode, SteerableNoseWheel) {
    const std::string code = Emit(Nose("0:0:1:0:1"));
    EXPECT_EQ(code, Join({kStart, kSteering, kTests, kSpinBlocks}));
    // 22 + 96 + 36 + 3 × 96 = 442 bytes.
    EXPECT_EQ(Bytes(code).size(), 442u * 3 - 1);
}

TEST(WheelCode, HiddenWheelWithoutSteering) {
    // The hidden start is 20 bytes and there is no steering block, so 20 + 36 + 288 = 344.
    const std::string code = Emit(Nose("0:1:1:0:0"));
    EXPECT_EQ(code, Join({Bytes("9F 00 00 00 00 00 39 00 0C 00 D4 07 01 00 0D 00 06 00 22 00"), kTests, kSpinBlocks}));
    EXPECT_EQ(code.size(), 344u * 3 - 1);
}

TEST(WheelCode, ShownWheelWithoutSteeringJumpsToItsEnd) {
    // 22 + 36 + 288 = 346 bytes: the full-length start, then no steering block.
    const std::string code = Emit(Nose("0:0:1:0:0"));
    EXPECT_EQ(code,
              Join({Bytes("9F 00 00 00 00 00 39 00 0C 00 D4 07 01 00 0D 00 08 00 0D 00 48 01"), kTests, kSpinBlocks}));
    EXPECT_EQ(code.size(), 346u * 3 - 1);
}

TEST(WheelCode, HiddenSteerableWheel) {
    // Hidden and steerable: the short start is still followed by the whole steering block.
    const std::string code = Emit(Nose("0:1:1:0:1"));
    EXPECT_EQ(code, Join({Bytes("9F 00 00 00 00 00 39 00 0C 00 D4 07 01 00 0D 00 06 00 22 00"), kSteering, kTests,
                          kSpinBlocks}));
}

TEST(WheelCode, ReverseSpinTurnsOnlyTheSpinBlocks) {
    // Start, steering and tests stay as they are. Each spin block's bank words change: the first
    // takes the pair the others had, and the second and third become FF FF.
    const std::string code = Emit(Nose("1:0:1:0:1"));
    EXPECT_EQ(code,
              Join({kStart, kSteering, kTests, SpinBlock("00 80", "06 00", "FE 7F", "D8 00"),
                    SpinBlock("FF FF", "06 00", "FF FF", "78 00"), SpinBlock("FF FF", "58 00", "FF FF", "18 00")}));
}

TEST(WheelCode, ReverseSteeringTurnsOnlyTheSteeringBlock) {
    const std::string code = Emit(Nose("0:0:1:1:1"));
    // Byte 14 of the first steering call, just past the 22-byte start, and byte 14 of the third
    // call at 22 + 48 are the two words reversing changes.
    EXPECT_EQ(Pairs(code, 22 + 14, 2), "00 80");
    EXPECT_EQ(Pairs(code, 22 + 48 + 14, 2), "FE 7F");
    // The start with its trailing separator, and everything from byte 118 (22 + 96) on, match the
    // unreversed wheel.
    EXPECT_EQ(code.substr(0, 22 * 3), kStart + " ");
    EXPECT_EQ(code.substr(118 * 3), Join({kTests, kSpinBlocks}));
}

TEST(WheelCode, AileronSteeringDrivesTheSteeringBlockByTheAileron) {
    const std::string code = Emit(Nose("0:0:0:0:1"));
    // Only the two bytes from 22 + 48 + 20 differ from the rudder-steered wheel. The two
    // comparisons below check everything before and after them.
    EXPECT_EQ(Pairs(code, 22 + 48 + 20, 2), "6A 00");
    std::string rudder = Emit(Nose("0:0:1:0:1"));
    EXPECT_EQ(code.substr(0, (22 + 48 + 20) * 3), rudder.substr(0, (22 + 48 + 20) * 3));
    EXPECT_EQ(code.substr((22 + 48 + 22) * 3), rudder.substr((22 + 48 + 22) * 3));
}

TEST(WheelCode, SteeringAnglesReachTheSteeringBlock) {
    // Steer bank 10 and steer pitch 5 (a hand-edited record; the window keeps bank at 0).
    const std::string code = Emit("Nose(Wheel):WHEEL:0.5:-0.25:3:0:0:0:0:0:0:10:5:0:0:1:0:1:");
    // The angles change byte 14 of the first call, byte 10 of the second and bytes 10 to 15 of the
    // third. All of these are offsets after the 22-byte start.
    EXPECT_EQ(Pairs(code, 22 + 14, 2), "1C 07");
    EXPECT_EQ(Pairs(code, 22 + 24 + 10, 2), "8E 03");
    EXPECT_EQ(Pairs(code, 22 + 48 + 10, 6), "70 FC 00 00 E2 F8");
}

}  // namespace
}  // namespace quorvel

/*
 * Writes the motion code for a rolling wheel. It reads the wheel's stored record into a Wheel,
 * then writes through WordWriter, in order: a ground test, a steering block when the wheel is
 * steerable, a spin choice and three spin blocks. Every jump distance is a sum of the size
 * constants below, so the order and size of the blocks written in EmitWheelMotion must match what
 * WriteGroundTest, WriteSpinChoice and WriteSpinBlock assume. Adding, removing or resizing a block
 * means recomputing those sums.
 */
#include <cstdint>

#include "core/instructions.h"
#include "motions/motion_code.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

using motion_code::AngleWord;
using motion_code::kAileronVariable;
using motion_code::kChainBytes;
using motion_code::kJumpBytes;
using motion_code::kRangeTestBytes;
using motion_code::kReturnBytes;
using motion_code::kRudderVariable;
using motion_code::kTransformCallBytes;
using motion_code::MoveTo;
using motion_code::Point;
using motion_code::WriteJump;
using motion_code::WriteTransformCall;

// The number of record fields GeneratorRecord is asked to read for a wheel.
constexpr int kFieldsRead = 18;

constexpr std::uint16_t kOnGroundVariable = 0x07D4;
constexpr std::uint16_t kOnGroundMask = 0x0001;
constexpr std::uint16_t kGroundSpeedVariable = 0x007A;
constexpr std::uint16_t kSpinAngleVariable = 0x0026;
constexpr std::uint16_t kRollingVariable = 0x0006;
constexpr std::uint16_t kPropellerVariable = 0x0058;

constexpr std::uint16_t kMaskTestBytes = 8;
// A range test followed by its two jumps.
constexpr std::uint16_t kChoiceBytes = kRangeTestBytes + 2 * kJumpBytes;
// Spin blocks written per wheel; the ground test's long jump counts one chain per block.
constexpr int kSpinBlocks = 3;

struct Wheel {
    Point hub;
    double spinBank = 0;
    double spinHeading = 0;
    double steerBank = 0;
    double steerPitch = 0;
    bool hide = false;
    bool steerable = false;
    bool rudderSteering = false;
};

// A set reverse flag adds half a turn: a stored spin bank of 10 with reverse spin set becomes 190.
// The reverse, hide and rudder flags count only when their value is exactly 1, while any nonzero
// value makes the wheel steerable.
Wheel ReadWheel(const motion_code::GeneratorRecord& record) {
    // The aggregate order follows the Wheel fields: hub, spin bank, spin heading, steer bank,
    // steer pitch.
    Wheel wheel{record.Hinge(), record.Number(wheel_field::kSpinBank), record.Number(wheel_field::kSpinHeading),
                record.Number(wheel_field::kSteerBank), record.Number(wheel_field::kSteerPitch)};
    if (record.Whole(wheel_field::kReverseSpin) == 1) wheel.spinBank += 180;
    wheel.hide = record.Whole(wheel_field::kHide) == 1;
    wheel.rudderSteering = record.Whole(wheel_field::kRudderSteering) == 1;
    if (record.Whole(wheel_field::kReverseSteering) == 1) wheel.steerBank += 180;
    wheel.steerable = record.Whole(wheel_field::kSteerable) != 0;
    return wheel;
}

// Hides the wheel, or skips its animation, while the on-ground bit is clear.
void WriteGroundTest(WordWriter& out, const Wheel& wheel) {
    out.Word(op::kVariableBase);
    out.Word(0);
    out.Word(0);
    out.Word(op::kMaskTest);
    out.Word(kMaskTestBytes + kJumpBytes);
    out.Word(kOnGroundVariable);
    out.Word(kOnGroundMask);
    if (wheel.hide) {
        // A hidden wheel jumps over this jump and lands on the return that follows it.
        WriteJump(out, kJumpBytes + kReturnBytes);
        out.Word(op::kReturn);
        return;
    }
    WriteJump(out, 2 * kJumpBytes);
    // When the wheel is not steerable, EmitWheelMotion writes no surface block, so that block adds
    // nothing to the distance.
    const std::uint16_t steering = wheel.steerable ? kChainBytes : 0;
    // The distance covers this jump, the steering block when it is written, the two choices of
    // WriteSpinChoice and the three spin blocks, so the jump lands at the end of the wheel code.
    WriteJump(out, kJumpBytes + steering + 2 * kChoiceBytes + kSpinBlocks * kChainBytes);
}

// A range test whose skip passes over the jump that follows it.
void WriteChoiceTest(WordWriter& out, std::uint16_t variable, std::uint16_t low, std::uint16_t high) {
    motion_code::WriteRangeTest(out, kRangeTestBytes + kJumpBytes, variable, low, high);
}

// Slow or stopped: spin block 3; else by the spin angle, block 1 or block 2.
void WriteSpinChoice(WordWriter& out) {
    WriteChoiceTest(out, kGroundSpeedVariable, 0x0000, 0x000A);
    // Passes over the next jump and goes on to the spin-angle choice.
    WriteJump(out, 2 * kJumpBytes);
    // Covers this jump, the spin-angle choice and spin blocks 1 and 2, landing on block 3.
    WriteJump(out, kJumpBytes + kChoiceBytes + 2 * kChainBytes);
    WriteChoiceTest(out, kSpinAngleVariable, 0xC000, 0x3FFF);
    // Passes over the next jump and lands on spin block 1, which follows directly.
    WriteJump(out, 2 * kJumpBytes);
    // Covers this jump and spin block 1, landing on block 2.
    WriteJump(out, kJumpBytes + kChainBytes);
}

// The last call calls the end of the wheel code.
void WriteSpinBlock(WordWriter& out, const Point& hub, double bank, double heading, std::uint16_t pitchVariable,
                    int blocksAfter) {
    // The hub is moved to and the bank applied, the variable rotation is made about the heading,
    // and then the bank, heading and move are undone in reverse order.
    WriteTransformCall(out, MoveTo(hub, AngleWord(bank)));
    WriteTransformCall(out, {.pitchVariable = static_cast<double>(pitchVariable), .heading = AngleWord(heading)});
    WriteTransformCall(out, {.bank = AngleWord(-bank), .heading = AngleWord(-heading)});
    // Worked case: the first block passes blocksAfter = 2, so the distance is kTransformCallBytes
    // + 2 * kChainBytes and covers this call and the two blocks after it. The last block passes 0
    // and covers only this call.
    WriteTransformCall(out, MoveTo(-hub), static_cast<std::uint16_t>(kTransformCallBytes + blocksAfter * kChainBytes));
}

}  // namespace

void EmitWheelMotion(WordWriter& out, const MotionFileLines& motions, const std::string& name) {
    const Wheel wheel = ReadWheel(motion_code::GeneratorRecord(motions, name, name + ":", kFieldsRead));
    WriteGroundTest(out, wheel);
    if (wheel.steerable) {
        motion_code::WriteSurfaceBlock(out, wheel.hub, wheel.steerPitch, wheel.steerBank,
                                       wheel.rudderSteering ? kRudderVariable : kAileronVariable);
    }
    WriteSpinChoice(out);
    // The blocksAfter values 2, 1 and 0 count the spin blocks still to come. Blocks 2 and 3 add
    // half a turn to the bank, and block 3 turns by the propeller variable instead of the rolling
    // one.
    WriteSpinBlock(out, wheel.hub, wheel.spinBank, wheel.spinHeading, kRollingVariable, 2);
    WriteSpinBlock(out, wheel.hub, wheel.spinBank + 180, wheel.spinHeading, kRollingVariable, 1);
    WriteSpinBlock(out, wheel.hub, wheel.spinBank + 180, wheel.spinHeading, kPropellerVariable, 0);
}

}  // namespace quorvel

/*
 * Generates code for the seven control-surface shapes from a surface record. EmitSurfaceMotion
 * reads the side flags, the reverse flag, sweep and bank, then for each pass runs the shape's rule
 * and writes one surface block. A rule may turn the hinge over to mirror it, and in two-pass
 * shapes the hinge keeps its state from pass 1 into pass 2.
 */
#include <array>
#include <cstdint>

#include "motions/motion_code.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

using motion_code::GeneratorRecord;
using motion_code::kAileronVariable;
using motion_code::kRudderVariable;

constexpr int kFieldsRead = 14;

constexpr std::uint16_t kElevatorVariable = 0x004E;
constexpr std::uint16_t kFlapVariable = 0x006C;
constexpr std::uint16_t kSpoilerVariable = 0x007C;

struct Hinge {
    double sweep = 0;
    double bank = 0;

    // Adds 180 to bank and negates sweep; TurnBack undoes exactly that, so bank 10 and sweep 5
    // become 190 and -5, then 10 and 5 again.
    void TurnOver() {
        bank += 180;
        sweep = -sweep;
    }
    void TurnBack() {
        bank -= 180;
        sweep = -sweep;
    }
};

struct Side {
    bool left = false;
    bool right = false;
    double reverse = 0;

    // True only when that side is chosen and the reverse value equals reversed; a reverse other
    // than 0 or 1 matches neither.
    bool Left(int reversed) const { return left && reverse == reversed; }
    bool Right(int reversed) const { return right && reverse == reversed; }
};

// The rules decide from side and reverse flag whether the hinge is turned over
// before a pass; they are kept in the order the stored surfaces depend on.
using PassRule = void (*)(Hinge&, const Side&, int pass);

// Turns over a left surface that is not reversed and a right one that is; the other two cases, and
// a record with neither side, keep the hinge as read.
void ElevatorRule(Hinge& hinge, const Side& side, int) {
    if (side.Left(0)) hinge.TurnOver();
    if (side.Right(0) || side.Left(1)) return;
    if (side.Right(1)) hinge.TurnOver();
}

void AileronRule(Hinge& hinge, const Side& side, int) {
    if (side.Right(1)) hinge.TurnOver();
    if (side.Right(0)) return;
    if (side.Left(1)) hinge.TurnOver();
}

void FlapRule(Hinge& hinge, const Side& side, int) {
    if (side.Right(0)) hinge.TurnOver();
    if (side.Right(1)) return;
    if (side.Left(1)) hinge.TurnOver();
}

void SpoilerRule(Hinge& hinge, const Side& side, int) {
    if (side.Right(1)) hinge.TurnOver();
    if (side.Right(0)) return;
    if (side.Left(0)) hinge.TurnOver();
}

void RudderRule(Hinge& hinge, const Side& side, int) {
    if (side.reverse != 1) hinge.TurnOver();
}

// Left reversed is turned over for pass 1 and back for pass 2, left unreversed only for pass 2,
// right reversed from pass 1 on so it stays turned in pass 2, and right unreversed never.
void ElevonRule(Hinge& hinge, const Side& side, int pass) {
    if (pass == 1 && side.Left(1)) hinge.TurnOver();
    if (pass == 2 && side.Left(1)) hinge.TurnBack();
    if (pass == 2 && side.Left(0)) hinge.TurnOver();
    if (pass == 1 && side.Right(1)) hinge.TurnOver();
}

// Left reversed is never turned; right reversed only in pass 2, right unreversed only in pass 1,
// and left unreversed from pass 1 on, so it stays turned in pass 2.
void RuddervatorRule(Hinge& hinge, const Side& side, int pass) {
    if (side.Left(1)) return;
    if (pass == 2 && side.Right(1)) hinge.TurnOver();
    if (pass == 1 && side.Right(0)) hinge.TurnOver();
    if (pass == 2 && side.Right(0)) hinge.TurnBack();
    if (pass == 1 && side.Left(0)) hinge.TurnOver();
}

struct SurfaceMember {
    MacroShape shape;
    PassRule rule;
    int passes;
    std::array<std::uint16_t, 2> variables;
};

constexpr std::array<SurfaceMember, 7> kMembers = {{
    {MacroShape::Elevator, ElevatorRule, 1, {kElevatorVariable, 0}},
    {MacroShape::Rudder, RudderRule, 1, {kRudderVariable, 0}},
    {MacroShape::Aileron, AileronRule, 1, {kAileronVariable, 0}},
    {MacroShape::Flap, FlapRule, 1, {kFlapVariable, 0}},
    {MacroShape::Spoiler, SpoilerRule, 1, {kSpoilerVariable, 0}},
    {MacroShape::Elevon, ElevonRule, 2, {kAileronVariable, kElevatorVariable}},
    {MacroShape::Ruddervator, RuddervatorRule, 2, {kRudderVariable, kElevatorVariable}},
}};

const SurfaceMember* FindMember(MacroShape shape) {
    for (const auto& member : kMembers) {
        if (member.shape == shape) return &member;
    }
    return nullptr;
}

}  // namespace

void EmitSurfaceMotion(WordWriter& out, const MotionFileLines& motions, const std::string& name, MacroShape shape) {
    const SurfaceMember* member = FindMember(shape);
    // A shape with no entry in kMembers writes nothing.
    if (!member) return;
    const GeneratorRecord record(motions, name, name + ":", kFieldsRead);
    // A side flag counts as set only when its field reads as exactly 1.
    const Side side{record.Number(record_field::kLeftSide) == 1, record.Number(record_field::kRightSide) == 1,
                    record.Whole(surface_field::kReverse)};
    Hinge hinge{record.Number(surface_field::kSweep), record.Number(record_field::kBank)};
    for (int pass = 1; pass <= member->passes; ++pass) {
        member->rule(hinge, side, pass);
        motion_code::WriteSurfaceBlock(out, record.Hinge(), hinge.sweep, hinge.bank,
                                       member->variables[static_cast<std::size_t>(pass - 1)]);
    }
}

}  // namespace quorvel

/*
 * Turns one gear record from the motions file into a stream of words. GenerateGearCode reads and
 * checks the record, and SelectSegments picks fixed Segment tables from its options byte.
 * WriteSegment writes each segment as lead-in words followed by transform calls. Each segment's
 * angles come from AdjustedAngles, which flips bank, heading or pitch by chain and by the record's
 * side and reverse flags. The retraction group is written for every gear that passes ReadGear; the
 * rotation group follows only when the record marks the gear as rotating.
 */
#include <cstdint>
#include <optional>
#include <vector>

#include "core/instructions.h"
#include "motions/motion_code.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

using motion_code::AngleWord;
using motion_code::GeneratorRecord;
using motion_code::MoveTo;
using motion_code::Point;
using motion_code::Transform;
using motion_code::WriteTransformCall;

// This is the least field count the record must hold; GeneratorRecord refuses a shorter one.
constexpr int kFieldsRead = 18;
// Every range test reads this variable word, and every driven operand names it.
constexpr std::uint16_t kGearVariable = 0x006E;

// A range test on the gear variable: skip distance and limits.
struct GearTest {
    std::uint16_t skip;
    std::uint16_t low;
    std::uint16_t high;
};

// What comes before a segment's chain: an optional leading jump that skips
// the rest of its group, an optional test, and for the last segment of a
// group the return reached when its test fails.
struct LeadIn {
    std::uint16_t leadingJump = 0;
    std::optional<GearTest> test;
    bool returnWhenTestFails = false;
};

// An operand of a middle call: a fixed word, or the segment's own pitch or
// heading word.
struct Operand {
    enum class Source { Fixed, Pitch, Heading };
    Source source = Source::Fixed;
    // A Fixed operand writes word as it is. Pitch and Heading ignore word and write the segment's
    // adjusted angle instead.
    std::uint16_t word = 0;
};

constexpr Operand kPitchWord{Operand::Source::Pitch};
constexpr Operand kHeadingWord{Operand::Source::Heading};
constexpr Operand Fixed(std::uint16_t word) { return {Operand::Source::Fixed, word}; }

// One transform call made after the move to the hinge. Only the pitch and heading slots and their
// variables come from here.
struct MiddleCall {
    Operand pitch;
    std::uint16_t pitchVariable = 0;
    Operand heading;
    std::uint16_t headingVariable = 0;
};

// Retraction segments negate the heading in their undo call. Rotation segments negate the pitch
// there and take the undo heading from the segment.
enum class Chain { Retraction, Rotation };

struct Segment {
    Chain chain;
    LeadIn leadIn;
    std::vector<MiddleCall> middle;
    // The heading and heading variable of a rotation segment's undo call.
    std::uint16_t undoHeading = 0;
    std::uint16_t undoHeadingVariable = 0;
};

// A first segment's skip (test and chain) lands on the next segment's test,
// past its leading jump; a later segment's leading jump skips the rest of the
// group, so the first segment whose test passes is the one that acts.
constexpr LeadIn First(std::uint16_t low, std::uint16_t high) { return {0, GearTest{110, low, high}, false}; }
constexpr LeadIn Last(std::uint16_t jump, std::uint16_t low, std::uint16_t high) {
    return {jump, GearTest{14, low, high}, true};
}
constexpr LeadIn Middle(std::uint16_t low, std::uint16_t high) { return {250, GearTest{134, low, high}, false}; }

const MiddleCall kHeadingOnly{Fixed(0), 0, kHeadingWord, 0};
const MiddleCall kPitchOnly{kPitchWord, 0, Fixed(0), 0};
const MiddleCall kDrivenPitchVariable{Fixed(0), kGearVariable, Fixed(0), 0};
const MiddleCall kDrivenHeadingVariable{Fixed(0), 0, Fixed(0), kGearVariable};

MiddleCall Swing(std::uint16_t pitch, std::uint16_t pitchVariable) {
    return {Fixed(pitch), pitchVariable, kHeadingWord, 0};
}

const Segment kS0{Chain::Retraction, {}, {Swing(0xC000, kGearVariable)}};
const Segment kT0{Chain::Rotation, {}, {kPitchOnly}, 0xC000, kGearVariable};

const Segment kSF1{Chain::Retraction, First(0x1FFF, 0x7FFF), {kHeadingOnly}};
const Segment kSF2{Chain::Retraction, Last(140, 0x0000, 0x1FFF), {Swing(0xC000, kGearVariable), kDrivenPitchVariable}};
const Segment kTF1{Chain::Rotation, First(0x1FFF, 0x7FFF), {kPitchOnly}, 0, 0};
const Segment kTF2{
    Chain::Rotation, Last(140, 0x0000, 0x1FFF), {kPitchOnly, kDrivenHeadingVariable}, 0xC000, kGearVariable};

const Segment kSB1{Chain::Retraction, First(0x0000, 0x1FFF), {Swing(0xC000, 0)}};
const Segment kSB2{Chain::Retraction, Last(140, 0x1FFF, 0x7FFF), {Swing(0x8000, kGearVariable), kDrivenPitchVariable}};
const Segment kTB1{Chain::Rotation, First(0x0000, 0x1FFF), {kPitchOnly}, 0xC000, 0};
const Segment kTB2{
    Chain::Rotation, Last(140, 0x1FFF, 0x7FFF), {kPitchOnly, kDrivenHeadingVariable}, 0x8000, kGearVariable};

const Segment kSFB1{Chain::Retraction, First(0x0000, 0x0FFF), {Swing(0xC000, 0)}};
const Segment kSFB2{Chain::Retraction, Middle(0x0FFF, 0x2FFF), {Swing(0xA000, kGearVariable), kDrivenPitchVariable}};
const Segment kSFB3{Chain::Retraction, Last(116, 0x1FFF, 0x7FFF), {kHeadingOnly}};
const Segment kTFB1{Chain::Rotation, First(0x0000, 0x0FFF), {{kPitchWord, 0, Fixed(0xC000), 0}}, 0, 0};
const Segment kTFB2{Chain::Rotation,
                    Middle(0x0FFF, 0x2FFF),
                    {{kPitchWord, 0, Fixed(0xA000), kGearVariable}, kDrivenHeadingVariable},
                    0,
                    0};
const Segment kTFB3{Chain::Rotation, Last(116, 0x1FFF, 0x7FFF), {kPitchOnly}, 0, 0};

struct GearRecord {
    Point hinge;
    double pitch = 0;
    double bank = 0;
    double heading = 0;
    bool rightSide = false;
    bool reverseRotation = false;
    bool reverseRetraction = false;
    bool rotating = false;
    unsigned options = 0;
};

GearRecord ReadGear(const GeneratorRecord& record) {
    const std::string& rotating = record.Text(gear_field::kRotating);
    const double options = record.Whole(gear_field::kOptions);
    // Rotating must be exactly "0" or "1", and the rounded options must fit a byte; otherwise
    // RefuseOptions throws and nothing is written. For example, options 255.4 rounds to 255 and
    // passes, while 255.6 rounds to 256 and is refused.
    if ((rotating != "0" && rotating != "1") || options < 0 || options > 255) record.RefuseOptions();
    // Right side needs exactly "1", while either reverse flag is set by any text other than "0".
    return {record.Hinge(),
            record.Number(record_field::kPitch),
            record.Number(record_field::kBank),
            record.Number(record_field::kHeading),
            record.Text(record_field::kRightSide) == "1",
            record.Text(gear_field::kReverseRotation) != "0",
            record.Text(gear_field::kReverseRetraction) != "0",
            rotating == "1",
            static_cast<unsigned>(options)};
}

struct Angles {
    double pitch = 0;
    double bank = 0;
    double heading = 0;
};

Angles AdjustedAngles(const GearRecord& gear, Chain chain) {
    Angles angles{gear.pitch, gear.bank, gear.heading};
    auto turnAboutItself = [&angles] {
        angles.bank += 180;
        angles.pitch = -angles.pitch;
    };
    if (chain == Chain::Retraction) {
        // Unless reverse retraction is set, retraction adds 180 to bank and negates the heading;
        // the side plays no part here.
        if (!gear.reverseRetraction) {
            angles.bank += 180;
            angles.heading = -angles.heading;
        }
        return angles;
    }
    // Turning about itself adds 180 to bank and negates pitch. A right gear without reverse
    // rotation turns twice and gets its pitch back: pitch 10, bank 5 becomes pitch -10, bank 185,
    // then pitch 10, bank 365.
    if (!gear.reverseRotation) turnAboutItself();
    if (gear.rightSide) turnAboutItself();
    return angles;
}

// Writes, each only when the lead-in asks for it, in this order: the leading jump; the range test;
// then a jump whose distance is the jump's and a return's byte sizes added, followed by that
// return word.
void WriteLeadIn(WordWriter& out, const LeadIn& leadIn) {
    if (leadIn.leadingJump != 0) motion_code::WriteJump(out, leadIn.leadingJump);
    if (leadIn.test) {
        motion_code::WriteRangeTest(out, leadIn.test->skip, kGearVariable, leadIn.test->low, leadIn.test->high);
    }
    if (leadIn.returnWhenTestFails) {
        motion_code::WriteJump(out, motion_code::kJumpBytes + motion_code::kReturnBytes);
        out.Word(op::kReturn);
    }
}

double OperandWord(const Operand& operand, const Angles& angles) {
    switch (operand.source) {
        case Operand::Source::Pitch: return AngleWord(angles.pitch);
        case Operand::Source::Heading: return AngleWord(angles.heading);
        case Operand::Source::Fixed: break;
    }
    return operand.word;
}

// Brackets the middle calls between a move to the hinge (carrying the bank) and an undo followed
// by a move back by the negated hinge, so the middle calls act about the hinge. The undo reverses
// bank and the chain's own angle in one call.
void WriteSegment(WordWriter& out, const GearRecord& gear, const Segment& segment) {
    const Angles angles = AdjustedAngles(gear, segment.chain);
    WriteLeadIn(out, segment.leadIn);
    WriteTransformCall(out, MoveTo(gear.hinge, AngleWord(angles.bank)));
    for (const auto& call : segment.middle) {
        WriteTransformCall(out, {.pitch = OperandWord(call.pitch, angles),
                                 .pitchVariable = static_cast<double>(call.pitchVariable),
                                 .heading = OperandWord(call.heading, angles),
                                 .headingVariable = static_cast<double>(call.headingVariable)});
    }
    Transform undo{.bank = AngleWord(-angles.bank)};
    if (segment.chain == Chain::Retraction) {
        undo.heading = AngleWord(-angles.heading);
    } else {
        undo.pitch = AngleWord(-angles.pitch);
        // A rotation undo takes the segment's fixed heading word, not the negated heading.
        undo.heading = segment.undoHeading;
        undo.headingVariable = segment.undoHeadingVariable;
    }
    WriteTransformCall(out, undo);
    WriteTransformCall(out, MoveTo(-gear.hinge));
}

struct SegmentGroups {
    std::vector<const Segment*> retraction;
    std::vector<const Segment*> rotation;
};

// The low three bits pick the delay, tested from bit 1 up, so options 3 picks the front tables and
// 6 the back ones. Bit 8 counts only with no delay, where it writes each single segment twice:
// options 8 gives S0, S0, then T0, T0, while options 9 gives the front tables.
SegmentGroups SelectSegments(unsigned options) {
    const unsigned delay = options & 7;
    if (delay == 0) {
        if (options & 8) return {{&kS0, &kS0}, {&kT0, &kT0}};
        return {{&kS0}, {&kT0}};
    }
    if (delay & 1) return {{&kSF1, &kSF2}, {&kTF1, &kTF2}};
    if (delay & 2) return {{&kSB1, &kSB2}, {&kTB1, &kTB2}};
    return {{&kSFB1, &kSFB2, &kSFB3}, {&kTFB1, &kTFB2, &kTFB3}};
}

}  // namespace

void GenerateGearCode(WordWriter& out, const MotionFileLines& motions, const std::string& name) {
    // The record key is the name followed by a colon.
    const GearRecord gear = ReadGear(GeneratorRecord(motions, name, name + ":", kFieldsRead));
    const SegmentGroups groups = SelectSegments(gear.options);
    for (const Segment* segment : groups.retraction) WriteSegment(out, gear, *segment);
    if (!gear.rotating) return;
    for (const Segment* segment : groups.rotation) WriteSegment(out, gear, *segment);
}

}  // namespace quorvel

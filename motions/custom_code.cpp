/*
 * Writes the transform calls for a custom motion about one axis. EmitCustomMotion reads the
 * motion's record from the motions file lines by its full key and builds three orientation angles,
 * flipping them when the motion is reversed. It then writes a chain of four transform calls: move
 * to the hinge point, turn about the axis by the part rotation plus the motion variable, undo the
 * orientation angles, and move back by the negated point. Shapes other than the three custom ones
 * write nothing.
 */
#include <optional>

#include "core/encodings.h"
#include "core/fatal_error.h"
#include "motions/motion_code.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

using motion_code::AngleWord;
using motion_code::GeneratorRecord;
using motion_code::MoveTo;
using motion_code::Transform;
using motion_code::WriteTransformCall;

// How many record fields GeneratorRecord reads for a custom motion.
constexpr int kFieldsRead = 15;

enum class Axis { Pitch, Heading, Bank };

struct Orientation {
    double pitch = 0;
    double bank = 0;
    double heading = 0;
};

// Reversing turns the part around. For pitch, bank gains 180 and heading is negated, so pitch 10,
// bank 20, heading 30 becomes pitch 10, bank 200, heading -30.
void ApplyReverse(Axis axis, Orientation& angles) {
    switch (axis) {
        case Axis::Pitch:
            angles.bank += 180;
            angles.heading = -angles.heading;
            break;
        case Axis::Heading:
            angles.bank += 180;
            angles.pitch = -angles.pitch;
            break;
        case Axis::Bank:
            angles.heading += 180;
            angles.pitch = -angles.pitch;
            break;
    }
}

// Chooses the record field that holds the variable for this axis. The final return is reached only
// for values outside the enum.
int VariableField(Axis axis) {
    switch (axis) {
        case Axis::Pitch: return record_field::kPitchVariable;
        case Axis::Heading: return record_field::kHeadingVariable;
        case Axis::Bank: return record_field::kBankVariable;
    }
    return 0;
}

// The turn itself: the part rotation plus the variable, about the motion's axis.
struct Turn {
    double rotation = 0;
    double variable = 0;
};

// The call order matters: the first two calls set bank and then heading around the turn, and the
// third cancels both before the point is undone.
void WritePitchChain(WordWriter& out, const motion_code::Point& point, const Orientation& a, const Turn& turn) {
    WriteTransformCall(out, MoveTo(point, AngleWord(a.bank)));
    WriteTransformCall(out, {.pitch = turn.rotation, .pitchVariable = turn.variable, .heading = AngleWord(a.heading)});
    WriteTransformCall(out, {.bank = AngleWord(-a.bank), .heading = AngleWord(-a.heading)});
    WriteTransformCall(out, MoveTo(-point));
}

void WriteHeadingChain(WordWriter& out, const motion_code::Point& point, const Orientation& a, const Turn& turn) {
    WriteTransformCall(out, MoveTo(point, AngleWord(a.bank)));
    WriteTransformCall(out, {.pitch = AngleWord(a.pitch)});
    WriteTransformCall(out, {.pitch = AngleWord(-a.pitch),
                             .bank = AngleWord(-a.bank),
                             .heading = turn.rotation,
                             .headingVariable = turn.variable});
    WriteTransformCall(out, MoveTo(-point));
}

// Here the opening move carries pitch rather than bank, so the pitch is set on the returned
// Transform.
void WriteBankChain(WordWriter& out, const motion_code::Point& point, const Orientation& a, const Turn& turn) {
    Transform opening = MoveTo(point);
    opening.pitch = AngleWord(a.pitch);
    WriteTransformCall(out, opening);
    WriteTransformCall(out, {.bank = turn.rotation, .bankVariable = turn.variable, .heading = AngleWord(a.heading)});
    WriteTransformCall(out, {.pitch = AngleWord(-a.pitch), .heading = AngleWord(-a.heading)});
    WriteTransformCall(out, MoveTo(-point));
}

std::optional<Axis> AxisOf(MacroShape shape) {
    switch (shape) {
        case MacroShape::CustomP: return Axis::Pitch;
        case MacroShape::CustomH: return Axis::Heading;
        case MacroShape::CustomB: return Axis::Bank;
        default: return std::nullopt;
    }
}

// The motion's variable as a word. A text that is not hexadecimal ends the
// program as a library word does, and the message says where it stands.
double MotionVariable(const std::string& text, const std::string& name) {
    try {
        return static_cast<double>(ParseHexWord(text).value());
    } catch (const FatalError& error) {
        const Message& message = error.message();
        throw FatalError({message.text + "\nmotions.dat: the variable \"" + text + "\" of the motion \"" + name +
                              "\" is not hexadecimal",
                          message.title, message.icon});
    }
}

}  // namespace

// The record is looked up by its full key, so motions of one name on
// different axes each find their own record.
void EmitCustomMotion(WordWriter& out, const MotionFileLines& motions, const std::string& name, MacroShape shape) {
    const auto axisOfShape = AxisOf(shape);
    // Non-custom shapes return before any record is read.
    if (!axisOfShape) return;
    const Axis axis = *axisOfShape;
    // The key is the name, a colon, the shape's type text and a colon, which separates motions of
    // one name on different axes.
    const GeneratorRecord record(motions, name, name + ":" + std::string(TypeText(shape)) + ":", kFieldsRead);
    // Orientation is declared as pitch, bank, heading, so these braces must keep that order.
    Orientation angles{record.Number(record_field::kPitch), record.Number(record_field::kBank),
                       record.Number(record_field::kHeading)};
    // Only a stored value of exactly 1 reverses, and the flip happens before any call is written.
    if (record.Whole(custom_field::kReverse) == 1) ApplyReverse(axis, angles);
    // The part rotation goes through AngleWord, while the variable is the parsed hex word as a
    // double.
    const Turn turn{AngleWord(record.Number(custom_field::kPartRotation)),
                    MotionVariable(record.Text(VariableField(axis)), name)};
    const auto point = record.Hinge();
    switch (axis) {
        case Axis::Pitch: WritePitchChain(out, point, angles, turn); break;
        case Axis::Heading: WriteHeadingChain(out, point, angles, turn); break;
        case Axis::Bank: WriteBankChain(out, point, angles, turn); break;
    }
}

}  // namespace quorvel

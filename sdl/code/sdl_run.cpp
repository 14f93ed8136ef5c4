/*
 * Runs SDL byte code one decoded instruction at a time, following flow, tests and variable writes
 * while stepping over drawing, and reports whether the part ends drawn or hidden and where it is
 * placed. Runner holds the run's state: the next offset, a stack of open calls with the placement
 * each one restores, a pending varbase override and the SdlRun being filled in. Every handler
 * either moves the offset, jumps or calls, or ends the run through Fail or Finish, which stops
 * Run's loop. The free functions supply the placement math, the word-to-unit conversions, the
 * RunSdl and RunTick entry points, the text formatting and a static scan of the variables the code
 * reads.
 */
#include "sdl/code/sdl_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "core/instructions.h"
#include "core/word_writer.h"
#include "sdl/code/disassembler.h"

namespace quorvel {
namespace {

// CallTo refuses a call once this many are open, so code that calls itself ends with an error
// instead of growing calls_ without bound.
constexpr std::size_t kMaxCallDepth = 256;
// UnitsOfCoordinateWord multiplies a signed coordinate word by this to get FSDS units.
constexpr double kUnitsPerCoordinateStep = 0.0064103;

// At least four upper-case hex digits, and wider when needed: 0x5FC gives "05FC", while 0x12345
// gives "12345".
std::string Hex(std::size_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%04zX", value);
    return text;
}

// For example, -0.001 at 2 decimals prints "-0.00"; every character is in "-0.", so the sign is
// dropped and the result is "0.00".
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string shown = text;
    // A value that rounds to zero shows no sign.
    if (shown.find_first_not_of("-0.") == std::string::npos && shown.front() == '-') shown.erase(0, 1);
    return shown;
}

// An angle word in degrees from -180 to 180, for reading in the trace.
std::string SignedDegrees(std::uint16_t word) {
    // Words above half a turn show as negative: C000 is 270 degrees and is shown as -90.00.
    const double degrees = DegreesOfAngleWord(word);
    return Fixed(degrees > 180 ? degrees - 360 : degrees, 2);
}

using Instruction = DecodedInstruction;

// For a case instruction the first target is the fall-through; the result is empty when the
// instruction has no distance.
std::optional<std::ptrdiff_t> Target(const Instruction& instruction) {
    if (instruction.targets.empty()) return std::nullopt;
    return instruction.targets.front();
}

// An instruction the program knows but does not model: the table's note
// says which (the viewer, the scenery database, 32-bit state, ...).
std::string CannotRunText(const Instruction& instruction) {
    return "cannot interpret " + std::string(instruction.name) + " (" + Hex(instruction.word) +
           "): what it does depends on the viewer, the scenery database or state the program does not model";
}

// The transform call's operands after the distance: x, y, z, then pitch,
// bank and heading, each an angle word and the variable added to it.
enum TransformOperand { kX = 1, kY, kZ, kPitch, kPitchVariable, kBank, kBankVariable, kHeading, kHeadingVariable };

// An instance call's operands after the distance: pitch, bank, heading.
enum InstanceOperand { kInstancePitch = 1, kInstanceBank, kInstanceHeading };

// Every handler either moves offset_ or ends the run through Fail or Finish, which set finished_
// and stop Run's loop; calls_ and globalNext_ carry state from one instruction to the next.
class Runner {
public:
    // Runs on values: what the code writes is written there.
    Runner(std::string_view bytes, SdlKind kind, VariableValues& values, RunTrace trace)
        : bytes_(bytes),
          ownSpace_(kind == SdlKind::Scenery ? VariableSpace::Global : VariableSpace::Aircraft),
          values_(values),
          traced_(trace == RunTrace::Kept) {}

    // Reaching exactly the end is tested before the step limit, so code whose last instruction is
    // the final allowed step still ends drawn; at most maxSteps instructions run.
    SdlRun Run(std::size_t maxSteps) {
        for (std::size_t step = 0; !finished_; ++step) {
            if (offset_ == bytes_.size()) {
                Finish(true, "end of the code: the part is drawn");
            } else if (step == maxSteps) {
                Fail(offset_, "more than " + std::to_string(maxSteps) + " steps: stopped");
            } else {
                ++run_.stepsTaken;
                Execute();
            }
        }
        return std::move(run_);
    }

private:
    // Decode errors and instructions of kind Stops end the run; every other kind goes to its
    // handler, which chooses the next offset.
    void Execute() {
        auto decoded = DecodeInstruction(bytes_, offset_);
        if (const auto* error = std::get_if<StructureError>(&decoded)) return Fail(offset_, error->text);
        const Instruction& instruction = std::get<Instruction>(decoded);
        switch (instruction.kind) {
            case InstructionKind::Stops: return Fail(offset_, CannotRunText(instruction));
            case InstructionKind::Drawing: return Draw(instruction);
            case InstructionKind::Variable: return WriteVariable(instruction);
            case InstructionKind::Flow: return Follow(instruction);
        }
    }

    void Follow(const Instruction& instruction) {
        const auto& ops = instruction.operands;
        switch (instruction.word) {
            case op::kEndOfCode:
                Step(instruction, [] { return std::string("end of the code: the part is drawn"); });
                // The end-of-code word has already traced its own decision, so Finish adds no
                // separate end line.
                return Finish(true, {}, false);
            case op::kRangeTest: return InRanges(instruction, 1);
            case op::kInRanges2: return InRanges(instruction, 2);
            case op::kInRanges3: return InRanges(instruction, 3);
            // The variable's space is chosen here, using up any pending override, before MaskTest
            // reads the variable.
            case op::kMaskTest: return MaskTest(instruction, VariableName{ReadSpace(), ops[1]});
            case op::kJump:
            case op::kJump32: return JumpTo(instruction, *Target(instruction), [] { return std::string("jump"); });
            case op::kCall:
            case op::kCall32: return CallTo(instruction, Placement{}, [] { return std::string("call"); });
            case op::kCase: return Case(instruction);
            case op::kReturn: return Return(instruction);
            case op::kTransformCall: return TransformCall(instruction);
            case op::kInstanceCall: return InstanceCall(instruction);
            case op::kVariableBase: return VariableBase(instruction);
            default: return Fail(offset_, CannotRunText(instruction));
        }
    }

    // The space the next variable read uses; a pending override is used up.
    VariableSpace ReadSpace() { return std::exchange(globalNext_, false) ? VariableSpace::Global : ownSpace_; }

    // For example "aircraft 004E = 12".
    std::string ValueText(VariableName variable) const {
        return Describe(variable) + " = " + std::to_string(values_.Get(variable));
    }

    // ifin1, ifin2, ifin3: go on when every variable lies in its range.
    void InRanges(const Instruction& instruction, std::size_t ranges) {
        // The override is for the first read; the others read the code's own variables.
        std::string read;
        // inside stays true only while every range checked so far holds; reversed tells whether
        // the last range checked had its limits swapped, and after a break that is the failing
        // range.
        bool inside = true;
        bool reversed = false;
        for (std::size_t i = 0; i < ranges; ++i) {
            // Each range takes three operands after operand 0: variable, low and high, so for
            // ifin2 the variables are operands 1 and 4.
            const VariableName variable{ReadSpace(), instruction.operands[1 + 3 * i]};
            // The limits are signed, so FFFF is -1; a range written 0..FFFF reads as 0..-1, which
            // is reversed and never true.
            const auto low = static_cast<std::int16_t>(instruction.operands[2 + 3 * i]);
            const auto high = static_cast<std::int16_t>(instruction.operands[3 + 3 * i]);
            const std::int16_t value = values_.Get(variable);
            const bool in = low <= high && value >= low && value <= high;
            const char* how = low > high ? ", lower limit above the upper " : in ? ", in " : ", not in ";
            if (traced_) {
                if (!read.empty()) read += "; ";
                read += ValueText(variable) + how + std::to_string(low) + ".." + std::to_string(high);
            }
            reversed = low > high;
            inside = inside && in;
            // The loop stops at the first failing range, so later variables are not read and do
            // not appear in the trace.
            if (!inside) break;
        }
        if (inside) return GoOn(instruction, [&] { return read + ": go on"; });
        JumpTo(instruction, *Target(instruction),
               [&] { return read + (reversed ? ": a reversed range, taken as never true: jump" : ": jump"); });
    }

    // Goes on when the variable's value, read as unsigned, has any bit of the mask operand set;
    // otherwise jumps.
    void MaskTest(const Instruction& instruction, VariableName variable) {
        const std::uint16_t mask = instruction.operands[2];
        const auto bits = static_cast<std::uint16_t>(values_.Get(variable));
        auto read = [&](std::string_view how) {
            return ValueText(variable) + " (" + Hex(bits) + ")" + std::string(how) + Hex(mask);
        };
        if ((bits & mask) != 0) return GoOn(instruction, [&] { return read(", a bit of ") + " set: go on"; });
        JumpTo(instruction, *Target(instruction), [&] { return read(", no bit of ") + " set: jump"; });
    }

    void Case(const Instruction& instruction) {
        const VariableName variable{ReadSpace(), instruction.operands[1]};
        // The value is read as unsigned, so a negative value such as -1 becomes 65535 and falls
        // through.
        const auto value = static_cast<std::uint16_t>(values_.Get(variable));
        const std::size_t cases = instruction.targets.size() - 1;
        // With 3 cases, a value of 2 lands on targets[3]; a value of 3 or more takes targets[0],
        // the fall-through.
        if (value < cases) {
            return JumpTo(instruction, instruction.targets[1 + value],
                          [&] { return ValueText(variable) + ": case " + std::to_string(value) + ", jump"; });
        }
        JumpTo(instruction, instruction.targets[0], [&] {
            return ValueText(variable) + ", not below " + std::to_string(cases) + " cases: fall through, jump";
        });
    }

    void Return(const Instruction& instruction) {
        // A return with no open call ends the run hidden; otherwise the caller's placement and its
        // resume offset are restored.
        if (calls_.empty()) {
            Step(instruction, [] { return std::string("return: the part is hidden"); });
            return Finish(false, {});
        }
        const Call call = calls_.back();
        calls_.pop_back();
        Step(instruction, [&] { return "return to " + Hex(call.resume); });
        placement_ = call.placement;
        offset_ = call.resume;
    }

    // The angle word plus the value of its variable, if one is named.
    std::uint16_t Angle(const Instruction& instruction, int word, int variable, VariableSpace space) const {
        // Variable word 0 names no variable. The sum wraps at 16 bits: an angle word 4000 (90
        // degrees) plus a value of C000 gives 0000.
        const std::uint16_t variableWord = instruction.operands[static_cast<std::size_t>(variable)];
        const std::uint16_t angle = instruction.operands[static_cast<std::size_t>(word)];
        if (variableWord == 0) return angle;
        return static_cast<std::uint16_t>(angle + static_cast<std::uint16_t>(values_.Get({space, variableWord})));
    }

    std::string AngleText(const Instruction& instruction, int word, int variable, VariableSpace space) const {
        const std::uint16_t variableWord = instruction.operands[static_cast<std::size_t>(variable)];
        std::string text = SignedDegrees(instruction.operands[static_cast<std::size_t>(word)]);
        if (variableWord == 0) return text;
        return text + " + " + ValueText({space, variableWord}) + " = " +
               SignedDegrees(Angle(instruction, word, variable, space));
    }

    template <typename Say>
    void CallTo(const Instruction& instruction, const Placement& local, Say say) {
        // The depth check runs first, then the landing check, and only then is the step kept and
        // the call pushed, so a failed call leaves calls_ and placement_ unchanged.
        if (calls_.size() == kMaxCallDepth) {
            return Fail(instruction.offset, "calls nested deeper than " + std::to_string(kMaxCallDepth));
        }
        const std::ptrdiff_t target = *Target(instruction);
        if (const auto outside = OutsideText(target)) return Fail(instruction.offset, *outside);
        Step(instruction, say);
        // The matching return resumes just past this call and restores the placement in force
        // before it.
        calls_.push_back({instruction.offset + instruction.length, placement_});
        // Placements are composed only in a traced run, because only a traced run reports
        // placement, hinge and points.
        if (traced_) placement_ = placement_.Then(local);
        offset_ = static_cast<std::size_t>(target);
    }

    void TransformCall(const Instruction& instruction) {
        const auto& ops = instruction.operands;
        // The pending override is used up only when some angle names a variable, and all the named
        // variables read from that one space.
        const bool readsVariables = ops[kPitchVariable] != 0 || ops[kBankVariable] != 0 || ops[kHeadingVariable] != 0;
        const VariableSpace space = readsVariables ? ReadSpace() : ownSpace_;
        if (!traced_) return CallTo(instruction, Placement{}, [] { return std::string(); });
        const Vector3 move{UnitsOfCoordinateWord(ops[kX]), UnitsOfCoordinateWord(ops[kY]),
                           UnitsOfCoordinateWord(ops[kZ])};
        Placement local = HeadingPitchBank(DegreesOfAngleWord(Angle(instruction, kHeading, kHeadingVariable, space)),
                                           DegreesOfAngleWord(Angle(instruction, kPitch, kPitchVariable, space)),
                                           DegreesOfAngleWord(Angle(instruction, kBank, kBankVariable, space)));
        local.translation = move;
        // first is taken before the call; the hinge is kept only for the run's first transform
        // call, and only if CallTo did not fail.
        const bool first = !run_.hinge;
        CallTo(instruction, local, [&] {
            return "call: move " + Fixed(move[0], 4) + " " + Fixed(move[1], 4) + " " + Fixed(move[2], 4) +
                   ", heading " + AngleText(instruction, kHeading, kHeadingVariable, space) + ", pitch " +
                   AngleText(instruction, kPitch, kPitchVariable, space) + ", bank " +
                   AngleText(instruction, kBank, kBankVariable, space);
        });
        if (first && !finished_) run_.hinge = move;
    }

    // Its angles are fixed words, so it reads no variable and leaves any override pending.
    void InstanceCall(const Instruction& instruction) {
        if (!traced_) return CallTo(instruction, Placement{}, [] { return std::string(); });
        const auto& ops = instruction.operands;
        const Placement local =
            HeadingPitchBank(DegreesOfAngleWord(ops[kInstanceHeading]), DegreesOfAngleWord(ops[kInstancePitch]),
                             DegreesOfAngleWord(ops[kInstanceBank]));
        CallTo(instruction, local, [&] {
            return "call: heading " + SignedDegrees(ops[kInstanceHeading]) + ", pitch " +
                   SignedDegrees(ops[kInstancePitch]) + ", bank " + SignedDegrees(ops[kInstanceBank]);
        });
    }

    void VariableBase(const Instruction& instruction) {
        // Only varbase 0000 0000 is understood; it makes the next variable read use the globals.
        if (instruction.operands[0] != 0 || instruction.operands[1] != 0) {
            return Fail(instruction.offset, "no meaning known for a variable base other than 0000 0000");
        }
        globalNext_ = true;
        GoOn(instruction, [] { return std::string("the next variable read reads the globals"); });
    }

    // from: the variable the value was read from, if any.
    void Write(const Instruction& instruction, VariableName variable, std::int16_t value,
               std::optional<VariableName> from) {
        // The value stays in values_, which RunTick keeps for the next tick, and run_.writes
        // records each write in order.
        values_.Set(variable, value);
        run_.writes.push_back({variable, value});
        GoOn(instruction, [&] {
            return Describe(variable) + " := " + (from ? Describe(*from) + " = " : "") + std::to_string(value);
        });
    }

    void WriteVariable(const Instruction& instruction) {
        const auto& ops = instruction.operands;
        // Copies the variable named by operand 1 in space from into the variable named by operand
        // 0 in space to, and traces the source.
        auto copy = [&](VariableSpace to, VariableSpace from) {
            const VariableName source{from, ops[1]};
            Write(instruction, {to, ops[0]}, values_.Get(source), source);
        };
        switch (instruction.word) {
            // The two set instructions read no variable, so they leave any pending override in
            // place.
            case op::kSetWord:
                return Write(instruction, {ownSpace_, ops[0]}, static_cast<std::int16_t>(ops[1]), std::nullopt);
            case op::kSetGlobal:
                return Write(instruction, {VariableSpace::Global, ops[0]}, static_cast<std::int16_t>(ops[1]),
                             std::nullopt);
            // For the copies that use ReadSpace, an override makes the source a global;
            // global-to-own always reads the globals and leaves the override pending.
            case op::kMoveWord: return copy(ownSpace_, ReadSpace());
            case op::kOwnToGlobal: return copy(VariableSpace::Global, ReadSpace());
            case op::kGlobalToOwn: return copy(ownSpace_, VariableSpace::Global);
            default: return Fail(offset_, CannotRunText(instruction));
        }
    }

    void Draw(const Instruction& instruction) {
        // An untraced run skips the point math, because points are only reported along with the
        // trace.
        if (instruction.word == op::kPoint && !traced_) return GoOn(instruction, [] { return std::string(); });
        if (instruction.word == op::kPoint) {
            const auto& ops = instruction.operands;
            // The point is placed through every open transform and instance call, innermost first.
            const Vector3 point = placement_.Apply(
                {UnitsOfCoordinateWord(ops[0]), UnitsOfCoordinateWord(ops[1]), UnitsOfCoordinateWord(ops[2])});
            run_.points.push_back(point);
            return GoOn(instruction, [&] {
                return "point drawn at " + Fixed(point[0], 4) + " " + Fixed(point[1], 4) + " " + Fixed(point[2], 4);
            });
        }
        // Every drawing instruction other than a point is only counted and traced with the current
        // translation.
        ++run_.drawingSteppedOver;
        const Vector3& at = placement_.translation;
        GoOn(instruction, [&] {
            return "drawing, stepped over; placed at " + Fixed(at[0], 4) + " " + Fixed(at[1], 4) + " " +
                   Fixed(at[2], 4);
        });
    }

    template <typename Say>
    void GoOn(const Instruction& instruction, Say say) {
        Step(instruction, say);
        offset_ += instruction.length;
    }

    template <typename Say>
    void JumpTo(const Instruction& instruction, std::ptrdiff_t target, Say say) {
        if (const auto outside = OutsideText(target)) return Fail(instruction.offset, *outside);
        Step(instruction, [&] { return say() + " to " + Hex(static_cast<std::size_t>(target)); });
        offset_ = static_cast<std::size_t>(target);
    }

    // Landing exactly at bytes_.size() is allowed, because the next Run iteration then sees the
    // end and the part is drawn; below zero or past the end gives the error text.
    std::optional<std::string> OutsideText(std::ptrdiff_t target) const {
        if (target < 0) {
            return "distance lands at -" + Hex(static_cast<std::size_t>(-target)) + ", before the start of the code";
        }
        if (static_cast<std::size_t>(target) <= bytes_.size()) return std::nullopt;
        return "distance lands at " + Hex(static_cast<std::size_t>(target)) + ", beyond the end of the code at " +
               Hex(bytes_.size());
    }

    // Keeps the step with what say() tells, while the trace has room.
    template <typename Say>
    void Step(const Instruction& instruction, Say say) {
        // say() is called only when the step is kept, so an untraced run, or one whose trace is
        // full, builds no text.
        if (!traced_) return;
        if (run_.steps.size() == kMaxTraceSteps) {
            ++run_.stepsNotKept;
            return;
        }
        run_.steps.push_back({instruction.offset, FormatInstruction(instruction), say()});
    }

    // Leaves drawn false and does not copy the placement into the result; setting finished_ stops
    // Run.
    void Fail(std::size_t offset, std::string error) {
        run_.errorOffset = offset;
        run_.error = std::move(error);
        finished_ = true;
    }

    void Finish(bool drawn, std::string decision, bool endStep = true) {
        // Only a drawn finish with endStep adds an "end" line at the current offset; the
        // end-of-code word passes false because it has already traced itself.
        if (drawn && endStep && traced_) run_.steps.push_back({offset_, Hex(offset_) + "  end", std::move(decision)});
        run_.drawn = drawn;
        run_.placement = placement_;
        finished_ = true;
    }

    struct Call {
        std::size_t resume = 0;
        Placement placement;
    };

    std::string_view bytes_;
    VariableSpace ownSpace_;
    VariableValues& values_;
    bool traced_;
    SdlRun run_;
    Placement placement_;
    std::vector<Call> calls_;
    std::size_t offset_ = 0;
    // Set by varbase and cleared by the next ReadSpace call.
    bool globalNext_ = false;
    bool finished_ = false;
};

}  // namespace

std::string Describe(VariableName variable) {
    return (variable.space == VariableSpace::Global ? "global " : "aircraft ") + Hex(variable.word);
}

// Looks the variable up in the map ordered by space and then word; a missing variable gives 0.
std::int16_t VariableValues::Get(VariableName variable) const {
    const auto found = values_.find(variable);
    return found == values_.end() ? std::int16_t{0} : found->second;
}

void VariableValues::Set(VariableName variable, std::int16_t value) { values_[variable] = value; }

// Computes rotation * point + translation: with an identity rotation and translation (1,0,0), the
// point (0,2,0) maps to (1,2,0).
Vector3 Placement::Apply(const Vector3& point) const {
    Vector3 moved = translation;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) moved[row] += rotation[row][column] * point[column];
    }
    return moved;
}

// Multiplies this rotation by inner's rotation and carries inner's translation through this
// placement, so Then(inner).Apply(p) equals Apply(inner.Apply(p)).
Placement Placement::Then(const Placement& inner) const {
    Placement both;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            double sum = 0;
            for (std::size_t k = 0; k < 3; ++k) sum += rotation[row][k] * inner.rotation[k][column];
            both.rotation[row][column] = sum;
        }
    }
    both.translation = Apply(inner.translation);
    return both;
}

Placement HeadingPitchBank(double heading, double pitch, double bank) {
    const double toRadians = std::numbers::pi / 180;
    const double ch = std::cos(heading * toRadians), sh = std::sin(heading * toRadians);
    const double cp = std::cos(pitch * toRadians), sp = std::sin(pitch * toRadians);
    const double cb = std::cos(bank * toRadians), sb = std::sin(bank * toRadians);
    Placement h;
    // With a heading of 90, ch is 0 and sh is 1, so +Z (0,0,1) maps to (1,0,0), which is +X: nose
    // right.
    h.rotation = {{{ch, 0, sh}, {0, 1, 0}, {-sh, 0, ch}}};
    Placement p;
    p.rotation = {{{1, 0, 0}, {0, cp, -sp}, {0, sp, cp}}};
    Placement b;
    b.rotation = {{{cb, -sb, 0}, {sb, cb, 0}, {0, 0, 1}}};
    // Composing in this order gives rotation = H * P * B.
    return h.Then(p).Then(b);
}

// 4000 gives 90 and 8000 gives 180; the word is unsigned, so the result runs from 0 up to just
// under 360.
double DegreesOfAngleWord(std::uint16_t word) { return word * 360.0 / 65536.0; }

// The word is read as signed first: FFFF is -1 step and 0001 is +1 step.
double UnitsOfCoordinateWord(std::uint16_t word) { return static_cast<std::int16_t>(word) * kUnitsPerCoordinateStep; }

SdlRun RunSdl(std::string_view bytes, SdlKind kind, const VariableValues& values, std::size_t maxSteps) {
    // Runs on a copy, so the caller's values stay unchanged; this kind of run always keeps its
    // trace.
    VariableValues written = values;
    return Runner(bytes, kind, written, RunTrace::Kept).Run(maxSteps);
}

SdlRun RunTick(std::string_view bytes, SdlKind kind, VariableValues& values, std::size_t maxSteps, RunTrace trace) {
    // The counter is raised as an unsigned word and wraps: a stored -1 (FFFF) becomes 0.
    values.Set(kTickCounter, static_cast<std::int16_t>(static_cast<std::uint16_t>(values.Get(kTickCounter)) + 1));
    return Runner(bytes, kind, values, trace).Run(maxSteps);
}

std::string FormatTrace(const SdlRun& run) {
    std::string text;
    // Each step gives two lines: the listing line, then its decision indented after "; ".
    for (const TraceStep& step : run.steps) text += step.instruction + "\n      ; " + step.decision + "\n";
    if (run.stepsNotKept > 0) text += "(" + std::to_string(run.stepsNotKept) + " more steps)\n";
    // An error line takes the place of the drawn or hidden line.
    if (!run.ok()) return text + "error at " + Hex(*run.errorOffset) + ": " + run.error + "\n";
    return text + (run.drawn ? "drawn\n" : "hidden\n");
}

// The three rotation rows come first, then the translation, each with 9 decimals.
std::string FormatMatrix(const Placement& placement) {
    std::string line = "matrix";
    for (const Vector3& row : placement.rotation) {
        for (const double value : row) line += " " + Fixed(value, 9);
    }
    for (const double value : placement.translation) line += " " + Fixed(value, 9);
    return line;
}

// Walks the instructions in byte order without following jumps, stopping at the end-of-code word
// or the first word that cannot be decoded, so it names variables whether or not one run would
// reach them.
std::vector<VariableName> VariablesRead(std::string_view bytes, SdlKind kind) {
    const VariableSpace own = kind == SdlKind::Scenery ? VariableSpace::Global : VariableSpace::Aircraft;
    std::vector<VariableName> read;
    bool globalNext = false;
    auto add = [&](std::uint16_t word) {
        // A pending varbase applies to the next variable added, in byte order, and each add uses
        // it up; duplicates are kept only once, at their first place.
        const VariableName variable{std::exchange(globalNext, false) ? VariableSpace::Global : own, word};
        if (std::find(read.begin(), read.end(), variable) == read.end()) read.push_back(variable);
    };
    for (std::size_t offset = 0; offset < bytes.size();) {
        const auto decoded = DecodeInstruction(bytes, offset);
        const auto* instruction = std::get_if<DecodedInstruction>(&decoded);
        if (!instruction || instruction->word == op::kEndOfCode) break;
        const auto& ops = instruction->operands;
        switch (instruction->word) {
            case op::kRangeTest:
            case op::kMaskTest:
            case op::kCase: add(ops[1]); break;
            case op::kInRanges2:
            case op::kInRanges3:
                // The variables of ifin2 and ifin3 are operands 1, 4 and 7.
                for (std::size_t i = 1; i < ops.size(); i += 3) add(ops[i]);
                break;
            case op::kMoveWord:
            case op::kOwnToGlobal: add(ops[1]); break;
            case op::kGlobalToOwn: {
                // The source of a global-to-own copy is always a global, and this case leaves any
                // override pending.
                const VariableName variable{VariableSpace::Global, ops[1]};
                if (std::find(read.begin(), read.end(), variable) == read.end()) read.push_back(variable);
                break;
            }
            case op::kTransformCall:
                // Only the angles that name a variable (a nonzero word) add one.
                for (const int variable : {kPitchVariable, kBankVariable, kHeadingVariable}) {
                    if (ops[static_cast<std::size_t>(variable)] != 0) add(ops[static_cast<std::size_t>(variable)]);
                }
                break;
            case op::kVariableBase: globalNext = true; break;
            default: break;
        }
        offset += instruction->length;
    }
    return read;
}

}  // namespace quorvel

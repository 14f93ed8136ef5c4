/*
 * Interprets SDL bytecode against a set of variable values and produces a trace of each
 * instruction with the decision it took, whether the part ends drawn or hidden, and the placement
 * built up by transform calls. Runner decodes one instruction at a time at offset_ and dispatches
 * tests, jumps, calls and returns. A transform call pushes a Call holding the resume offset and
 * the current placement; a return pops one, or with none pending hides the part, and running off
 * the end of the bytes draws it. RunTick advances the tick counter, runs once on a copy of the
 * values and writes back the globals that the run set. VariablesRead scans the bytes in a straight
 * line to list the variables that tests and calls read.
 */
#include "sdl/sdl_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "core/instructions.h"
#include "core/word_writer.h"
#include "sdl/disassembler.h"

namespace quorvel {
namespace {

// Bounds the number of pending transform calls, so code that calls itself stops with an error
// instead of growing calls_ without limit.
constexpr std::size_t kMaxCallDepth = 256;
// Scale of one coordinate step: a coordinate word of 1000 gives 6.4103 units.
constexpr double kUnitsPerCoordinateStep = 0.0064103;

std::string Hex(std::size_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%04zX", value);
    return text;
}

// Prints a value with the given number of decimals. For example, -0.00001 at two decimals prints
// "-0.00", and the step below shows it as "0.00".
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
    const double degrees = DegreesOfAngleWord(word);
    // DegreesOfAngleWord gives values from 0 up to 360, so larger angles are shifted down: word
    // 49152 gives 270, shown as -90.00.
    return Fixed(degrees > 180 ? degrees - 360 : degrees, 2);
}

struct Instruction {
    std::size_t offset = 0;
    InstructionInfo info{};
    std::vector<std::uint16_t> operands;

    // The opcode word plus two bytes per operand.
    std::size_t Length() const { return 2 + 2 * operands.size(); }
    // The distance operand counts from the instruction's own offset, so a distance of 0x20 at
    // offset 0x10 targets 0x30. An instruction without a distance operand has no target.
    std::optional<std::size_t> Target() const {
        if (info.distanceOperand < 0) return std::nullopt;
        return offset + operands[static_cast<std::size_t>(info.distanceOperand)];
    }
    std::string Line() const { return FormatInstruction(offset, info.name, operands, Target()); }
};

// The instruction at offset, or the reason there is none.
std::optional<Instruction> Decode(std::string_view bytes, std::size_t offset, std::string& error) {
    if (bytes.size() - offset < 2) {
        error = "truncated word: a single byte at the end";
        return std::nullopt;
    }
    const std::uint16_t word = WordAt(bytes, offset);
    const auto info = FindInstruction(word);
    if (!info) {
        error = "unknown instruction word " + Hex(word);
        return std::nullopt;
    }
    const auto length = 2 + 2 * static_cast<std::size_t>(info->operandCount);
    if (bytes.size() - offset < length) {
        error = "truncated instruction " + std::string(info->name) + ": needs " + std::to_string(length) + " bytes, " +
                std::to_string(bytes.size() - offset) + " left";
        return std::nullopt;
    }
    Instruction instruction{offset, *info, {}};
    for (int i = 0; i < info->operandCount; ++i) {
        instruction.operands.push_back(WordAt(bytes, offset + 2 + 2 * static_cast<std::size_t>(i)));
    }
    return instruction;
}

// The transform call's operands after the distance: x, y, z, then pitch,
// bank and heading, each an angle word and the variable added to it.
enum TransformOperand { kX = 1, kY, kZ, kPitch, kPitchVariable, kBank, kBankVariable, kHeading, kHeadingVariable };

// One run over the bytes. JumpTo, Return and GoOn keep offset_ at most bytes_.size(), and reaching
// the size itself ends the run as drawn.
class Runner {
public:
    Runner(std::string_view bytes, SdlKind kind, const VariableValues& values)
        : bytes_(bytes),
          ownSpace_(kind == SdlKind::Scenery ? VariableSpace::Global : VariableSpace::Aircraft),
          values_(values) {}

    SdlRun Run(std::size_t maxSteps) {
        // The end check comes before the step limit, so code that ends exactly at maxSteps still
        // counts as drawn.
        for (std::size_t step = 0; !finished_; ++step) {
            if (offset_ == bytes_.size()) {
                Finish(true, "end of the code: the part is drawn");
            } else if (step == maxSteps) {
                Fail(offset_, "more than " + std::to_string(maxSteps) + " steps: stopped");
            } else {
                Execute();
            }
        }
        return std::move(run_);
    }

private:
    void Execute() {
        std::string error;
        const auto instruction = Decode(bytes_, offset_, error);
        if (!instruction) return Fail(offset_, error);
        // The flag is consumed by the very next instruction, whatever it is, so a variable base
        // affects exactly one instruction.
        const bool globalNext = std::exchange(globalNext_, false);
        const VariableSpace space = globalNext ? VariableSpace::Global : ownSpace_;
        const auto& ops = instruction->operands;
        switch (instruction->info.word) {
            case op::kRangeTest: return RangeTest(*instruction, VariableName{space, ops[1]});
            case op::kMaskTest: return MaskTest(*instruction, VariableName{space, ops[1]});
            case op::kJump: return JumpTo(*instruction, *instruction->Target(), [] { return std::string("jump"); });
            case op::kReturn: return Return(*instruction);
            case op::kTransformCall: return TransformCall(*instruction, space);
            case op::kVariableBase: return VariableBase(*instruction);
            case op::kSetGlobal: return SetGlobal(*instruction);
            // An instruction word that FindInstruction knows but this switch does not interpret
            // stops the run with an error.
            default: return Fail(offset_, "no meaning known for " + std::string(instruction->info.name));
        }
    }

    std::string ValueText(VariableName variable) const {
        return Describe(variable) + " = " + std::to_string(values_.Get(variable));
    }

    void RangeTest(const Instruction& instruction, VariableName variable) {
        // The limits and the value are compared as signed 16-bit numbers, so word 0xFFFF is -1.
        const auto low = static_cast<std::int16_t>(instruction.operands[2]);
        const auto high = static_cast<std::int16_t>(instruction.operands[3]);
        const std::int16_t value = values_.Get(variable);
        auto read = [&](std::string_view how) {
            return ValueText(variable) + std::string(how) + std::to_string(low) + ".." + std::to_string(high);
        };
        if (low > high) {
            return JumpTo(instruction, *instruction.Target(), [&] {
                return read(", lower limit above the upper ") + ": a reversed range, taken as never true: jump";
            });
        }
        // The range includes both ends: with limits 1..5, values 1 and 5 go on and 6 jumps.
        if (value >= low && value <= high) return GoOn(instruction, [&] { return read(", in ") + ": go on"; });
        JumpTo(instruction, *instruction.Target(), [&] { return read(", not in ") + ": jump"; });
    }

    void MaskTest(const Instruction& instruction, VariableName variable) {
        const std::uint16_t mask = instruction.operands[2];
        // Goes on if the value and the mask share any set bit. For example, value 0x0006 with mask
        // 0x0004 goes on, and with mask 0x0008 it jumps.
        const auto bits = static_cast<std::uint16_t>(values_.Get(variable));
        auto read = [&](std::string_view how) {
            return ValueText(variable) + " (" + Hex(bits) + ")" + std::string(how) + Hex(mask);
        };
        if ((bits & mask) != 0) return GoOn(instruction, [&] { return read(", a bit of ") + " set: go on"; });
        JumpTo(instruction, *instruction.Target(), [&] { return read(", no bit of ") + " set: jump"; });
    }

    void Return(const Instruction& instruction) {
        // A return with no pending call ends the run with the part hidden and adds no end line.
        // Otherwise it restores the placement and offset saved by the call.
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
        const std::uint16_t variableWord = instruction.operands[static_cast<std::size_t>(variable)];
        const std::uint16_t angle = instruction.operands[static_cast<std::size_t>(word)];
        if (variableWord == 0) return angle;
        // The sum wraps modulo 65536: 0xC000 (270 degrees) plus 0x8000 (180 degrees) gives 0x4000
        // (90 degrees).
        return static_cast<std::uint16_t>(angle + static_cast<std::uint16_t>(values_.Get({space, variableWord})));
    }

    std::string AngleText(const Instruction& instruction, int word, int variable, VariableSpace space) const {
        const std::uint16_t variableWord = instruction.operands[static_cast<std::size_t>(variable)];
        std::string text = SignedDegrees(instruction.operands[static_cast<std::size_t>(word)]);
        if (variableWord == 0) return text;
        return text + " + " + ValueText({space, variableWord}) + " = " +
               SignedDegrees(Angle(instruction, word, variable, space));
    }

    void TransformCall(const Instruction& instruction, VariableSpace space) {
        // The depth is checked before anything else, so a refused call leaves no trace step.
        if (calls_.size() == kMaxCallDepth) {
            return Fail(instruction.offset, "transform calls nested deeper than " + std::to_string(kMaxCallDepth));
        }
        const auto& ops = instruction.operands;
        const Vector3 move{UnitsOfCoordinateWord(ops[kX]), UnitsOfCoordinateWord(ops[kY]),
                           UnitsOfCoordinateWord(ops[kZ])};
        const std::size_t target = *instruction.Target();
        // A target equal to the size is allowed; the next pass then ends the run drawn, with this
        // call's placement still in effect.
        if (target > bytes_.size()) return Fail(instruction.offset, OutsideText(target));
        Step(instruction, [&] {
            return "call: move " + Fixed(move[0], 4) + " " + Fixed(move[1], 4) + " " + Fixed(move[2], 4) +
                   ", heading " + AngleText(instruction, kHeading, kHeadingVariable, space) + ", pitch " +
                   AngleText(instruction, kPitch, kPitchVariable, space) + ", bank " +
                   AngleText(instruction, kBank, kBankVariable, space);
        });
        // The hinge is the move of the first transform call in the run only.
        if (!run_.hinge) run_.hinge = move;
        // Execution resumes after the whole call instruction, with the placement that was in force
        // before the call.
        calls_.push_back({instruction.offset + instruction.Length(), placement_});
        Placement local = HeadingPitchBank(DegreesOfAngleWord(Angle(instruction, kHeading, kHeadingVariable, space)),
                                           DegreesOfAngleWord(Angle(instruction, kPitch, kPitchVariable, space)),
                                           DegreesOfAngleWord(Angle(instruction, kBank, kBankVariable, space)));
        local.translation = move;
        // The local rotation and move apply to points first, followed by the placement already in
        // force.
        placement_ = placement_.Then(local);
        offset_ = target;
    }

    void VariableBase(const Instruction& instruction) {
        // Only operands 0000 0000 are accepted; they make the next instruction read its variable
        // from the globals.
        if (instruction.operands[0] != 0 || instruction.operands[1] != 0) {
            return Fail(instruction.offset, "no meaning known for a variable base other than 0000 0000");
        }
        globalNext_ = true;
        GoOn(instruction, [] { return std::string("the next instruction reads the globals"); });
    }

    void SetGlobal(const Instruction& instruction) {
        const VariableName variable{VariableSpace::Global, instruction.operands[0]};
        const auto value = static_cast<std::int16_t>(instruction.operands[1]);
        // The write goes into the run's own copy, so later tests in this run see it. It is also
        // recorded so RunTick can copy it back.
        values_.Set(variable, value);
        run_.writes.push_back({variable, value});
        GoOn(instruction, [&] { return Describe(variable) + " := " + std::to_string(value); });
    }

    template <typename Say>
    void GoOn(const Instruction& instruction, Say say) {
        // The step is recorded before the offset advances, so the trace line shows the
        // instruction's own offset.
        Step(instruction, say);
        offset_ += instruction.Length();
    }

    template <typename Say>
    void JumpTo(const Instruction& instruction, std::size_t target, Say say) {
        // The target may equal the size of the code but not go beyond it.
        if (target > bytes_.size()) return Fail(instruction.offset, OutsideText(target));
        Step(instruction, [&] { return say() + " to " + Hex(target); });
        offset_ = target;
    }

    std::string OutsideText(std::size_t target) const {
        return "distance lands at " + Hex(target) + ", beyond the end of the code at " + Hex(bytes_.size());
    }

    // Keeps the step with what say() tells, while the trace has room.
    template <typename Say>
    void Step(const Instruction& instruction, Say say) {
        // say() is called only when the step is kept, so no decision text is built once the trace
        // is full.
        if (run_.steps.size() == kMaxTraceSteps) {
            ++run_.stepsNotKept;
            return;
        }
        run_.steps.push_back({instruction.offset, instruction.Line(), say()});
    }

    // Ends the run without setting drawn or placement.
    void Fail(std::size_t offset, std::string error) {
        run_.errorOffset = offset;
        run_.error = std::move(error);
        finished_ = true;
    }

    void Finish(bool drawn, std::string decision) {
        // Only a drawn end adds an end line to the trace.
        if (drawn) run_.steps.push_back({offset_, Hex(offset_) + "  end", std::move(decision)});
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
    // A copy of the values passed in, so SetGlobal writes stay inside this run.
    VariableValues values_;
    SdlRun run_;
    Placement placement_;
    std::vector<Call> calls_;
    std::size_t offset_ = 0;
    bool globalNext_ = false;
    bool finished_ = false;
};

}  // namespace

std::string Describe(VariableName variable) {
    return (variable.space == VariableSpace::Global ? "global " : "aircraft ") + Hex(variable.word);
}

std::int16_t VariableValues::Get(VariableName variable) const {
    const auto found = values_.find(variable);
    // A variable that was never set reads as 0.
    return found == values_.end() ? std::int16_t{0} : found->second;
}

void VariableValues::Set(VariableName variable, std::int16_t value) { values_[variable] = value; }

Vector3 Placement::Apply(const Vector3& point) const {
    // Computes rotation times point, plus translation.
    Vector3 moved = translation;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) moved[row] += rotation[row][column] * point[column];
    }
    return moved;
}

// The result applies inner first, then this placement: the rotations multiply as this times inner,
// and the translation is inner's translation carried through this placement.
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

// Heading turns about the second axis, pitch about the first and bank about the third. Chaining
// them as h.Then(p).Then(b) applies bank to a point first, then pitch, then heading.
Placement HeadingPitchBank(double heading, double pitch, double bank) {
    const double toRadians = std::numbers::pi / 180;
    const double ch = std::cos(heading * toRadians), sh = std::sin(heading * toRadians);
    const double cp = std::cos(pitch * toRadians), sp = std::sin(pitch * toRadians);
    const double cb = std::cos(bank * toRadians), sb = std::sin(bank * toRadians);
    Placement h;
    h.rotation = {{{ch, 0, sh}, {0, 1, 0}, {-sh, 0, ch}}};
    Placement p;
    p.rotation = {{{1, 0, 0}, {0, cp, -sp}, {0, sp, cp}}};
    Placement b;
    b.rotation = {{{cb, -sb, 0}, {sb, cb, 0}, {0, 0, 1}}};
    return h.Then(p).Then(b);
}

// The full word range of 65536 covers 360 degrees, so 16384 gives 90.
double DegreesOfAngleWord(std::uint16_t word) { return word * 360.0 / 65536.0; }

// The word is read as signed, so 0xFFFF gives -0.0064103.
double UnitsOfCoordinateWord(std::uint16_t word) { return static_cast<std::int16_t>(word) * kUnitsPerCoordinateStep; }

SdlRun RunSdl(std::string_view bytes, SdlKind kind, const VariableValues& values, std::size_t maxSteps) {
    return Runner(bytes, kind, values).Run(maxSteps);
}

SdlRun RunTick(std::string_view bytes, SdlKind kind, VariableValues& values) {
    // The tick counter is incremented as an unsigned word, so 32767 becomes -32768 and -1 becomes
    // 0.
    values.Set(kTickCounter, static_cast<std::int16_t>(static_cast<std::uint16_t>(values.Get(kTickCounter)) + 1));
    SdlRun run = RunSdl(bytes, kind, values);
    // Only the globals written by SetGlobal are copied back into the caller's values, in the order
    // they were written.
    for (const VariableWrite& write : run.writes) values.Set(write.variable, write.value);
    return run;
}

std::string FormatTrace(const SdlRun& run) {
    std::string text;
    for (const TraceStep& step : run.steps) text += step.instruction + "\n      ; " + step.decision + "\n";
    if (run.stepsNotKept > 0) text += "(" + std::to_string(run.stepsNotKept) + " more steps)\n";
    // An error takes the place of the drawn or hidden line.
    if (!run.ok()) return text + "error at " + Hex(*run.errorOffset) + ": " + run.error + "\n";
    return text + (run.drawn ? "drawn\n" : "hidden\n");
}

// Twelve numbers at nine decimals: the rotation row by row, then the translation.
std::string FormatMatrix(const Placement& placement) {
    std::string line = "matrix";
    for (const Vector3& row : placement.rotation) {
        for (const double value : row) line += " " + Fixed(value, 9);
    }
    for (const double value : placement.translation) line += " " + Fixed(value, 9);
    return line;
}

// Decodes straight through the bytes without following jumps or calls and stops at the first word
// that cannot be decoded. Each variable is listed once, in the order it is first read.
std::vector<VariableName> VariablesRead(std::string_view bytes, SdlKind kind) {
    const VariableSpace own = kind == SdlKind::Scenery ? VariableSpace::Global : VariableSpace::Aircraft;
    std::vector<VariableName> read;
    auto add = [&](VariableName variable) {
        if (std::find(read.begin(), read.end(), variable) == read.end()) read.push_back(variable);
    };
    bool globalNext = false;
    std::string error;
    for (std::size_t offset = 0; offset < bytes.size();) {
        const auto instruction = Decode(bytes, offset, error);
        if (!instruction) break;
        // A variable base redirects only the next instruction decoded here, just as it does in
        // Runner.
        const VariableSpace space = std::exchange(globalNext, false) ? VariableSpace::Global : own;
        const auto& ops = instruction->operands;
        switch (instruction->info.word) {
            case op::kRangeTest:
            case op::kMaskTest: add({space, ops[1]}); break;
            case op::kTransformCall:
                // As in Angle, a variable operand of zero names no variable.
                for (const int variable : {kPitchVariable, kBankVariable, kHeadingVariable}) {
                    if (ops[static_cast<std::size_t>(variable)] != 0) {
                        add({space, ops[static_cast<std::size_t>(variable)]});
                    }
                }
                break;
            case op::kVariableBase: globalNext = true; break;
            default: break;
        }
        offset += instruction->Length();
    }
    return read;
}

}  // namespace quorvel

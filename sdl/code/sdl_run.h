#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdl/code/assembler.h"

// Runs SDL code the way the simulator does, against variable values the user
// sets, and says whether the part is drawn and where it is put.
namespace quorvel {

// A variable word names one of the aircraft's own variables or one of the
// simulator's globals (time of day 028C, season 06F8, tick counter 05FC).
// Aircraft code reads its own variables; after "varbase 0000 0000" the next
// instruction that reads a variable reads the globals (jumps, calls and
// returns between them, and a transform call that names no variable, leave
// the override for it). Scenery code reads the globals only.
enum class VariableSpace { Aircraft, Global };

struct VariableName {
    VariableSpace space = VariableSpace::Aircraft;
    std::uint16_t word = 0;

    bool operator==(const VariableName&) const = default;
    bool operator<(const VariableName& other) const {
        return space != other.space ? space < other.space : word < other.word;
    }
};

inline constexpr VariableName kTickCounter{VariableSpace::Global, 0x05FC};

// "aircraft 004E" or "global 05FC".
std::string Describe(VariableName variable);

// Values of the variables, as signed 16-bit words; an unset variable reads 0.
class VariableValues {
public:
    std::int16_t Get(VariableName variable) const;
    void Set(VariableName variable, std::int16_t value);

private:
    std::map<VariableName, std::int16_t> values_;
};

using Vector3 = std::array<double, 3>;

// Where a transform puts a point p of the part: p' = rotation * p + translation,
// in FSDS units. The axes are FSDS's: X to the right, Y up, Z forward. A
// positive heading turns +Z toward +X (nose right), a positive pitch turns +Z
// toward -Y (nose down), a positive bank turns +X toward +Y (right side up).
// Inside one transform call the rotations nest heading outermost, then pitch,
// then bank: rotation = H * P * B.
struct Placement {
    std::array<Vector3, 3> rotation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    Vector3 translation{0, 0, 0};

    Vector3 Apply(const Vector3& point) const;
    // This placement with inner placed inside it (inner's point, then this).
    Placement Then(const Placement& inner) const;
};

// The rotation of one transform call, angles in degrees.
Placement HeadingPitchBank(double heading, double pitch, double bank);

// A transform call's angle word in degrees (65536 to the turn) and its
// coordinate word, read as signed, in FSDS units.
double DegreesOfAngleWord(std::uint16_t word);
double UnitsOfCoordinateWord(std::uint16_t word);

struct TraceStep {
    std::size_t offset = 0;
    std::string instruction;  // the instruction's listing line
    std::string decision;     // what it read and what it did
};

struct VariableWrite {
    VariableName variable;
    std::int16_t value = 0;
};

struct SdlRun {
    // The first kMaxTraceSteps steps; later ones are only counted.
    std::vector<TraceStep> steps;
    std::size_t stepsNotKept = 0;
    // The code reached its end: the part is drawn (with placement). A return
    // outside every transform call hides it.
    bool drawn = false;
    std::optional<std::size_t> errorOffset;
    std::string error;
    std::vector<VariableWrite> writes;
    Placement placement;
    // Where the first transform call moved to: the hinge of a generated motion.
    std::optional<Vector3> hinge;
    // Points the code drew ("pnt"), where its placement put them, in FSDS
    // units, and how many other drawing instructions were stepped over.
    std::vector<Vector3> points;
    std::size_t drawingSteppedOver = 0;
    // Instructions run, kept in the trace or not.
    std::size_t stepsTaken = 0;

    bool ok() const { return !errorOffset; }
};

inline constexpr std::size_t kMaxRunSteps = 100000;
inline constexpr std::size_t kMaxTraceSteps = 2000;

// Runs the code from its first byte to its end or the end-of-code word. Jumps,
// calls, returns, tests and variable writes are followed; drawing
// instructions are stepped over. Never runs away: a jump or call outside the
// code, an unknown or cut instruction, one that cannot be interpreted (it
// depends on the viewer or on state the program does not model), calls nested
// too deep or more than maxSteps steps end the run with an error naming the
// offset and the instruction.
SdlRun RunSdl(std::string_view bytes, SdlKind kind, const VariableValues& values, std::size_t maxSteps = kMaxRunSteps);

// Whether a run keeps its trace and where it puts the part (steps, placement,
// hinge, points), or only what it decides: drawn or hidden, the error, the
// writes and the steps taken, which is all "run --ticks" prints.
enum class RunTrace { Kept, None };

// What the simulator does each tick: the tick counter goes up by one, the code
// runs, and what it wrote stays for the next tick.
SdlRun RunTick(std::string_view bytes, SdlKind kind, VariableValues& values, std::size_t maxSteps = kMaxRunSteps,
               RunTrace trace = RunTrace::Kept);

// The trace as lines: each instruction's listing line and its decision, then
// "drawn", "hidden" or the error.
std::string FormatTrace(const SdlRun& run);

// "matrix R11 R12 R13 R21 R22 R23 R31 R32 R33 T1 T2 T3".
std::string FormatMatrix(const Placement& placement);

// Every variable the code can read, in the order it first names them:
// the variables of tests, cases, copies and transform calls.
std::vector<VariableName> VariablesRead(std::string_view bytes, SdlKind kind);

}  // namespace quorvel

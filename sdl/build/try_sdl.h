#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/app_state.h"
#include "core/macro_library.h"
#include "sdl/build/build_service.h"
#include "sdl/code/assembler.h"
#include "sdl/code/sdl_run.h"

// The logic of the "Try SDL" window: the code it runs, the names of the
// variables the code reads, and what a strip of ticks shows.
namespace quorvel {

// The code of a build list, or the failure the build would stop with.
using CodeOrFailure = std::variant<std::string, BuildFailure>;

// The bytes "Build SDL" would write now for the build list, without writing
// any file or showing a message: the code (empty for an empty list) or why
// there is none, its message the one the build would show. A word that is
// not hexadecimal, which ends a build, is such a failure here, as trying the
// code writes nothing.
CodeOrFailure BuildListCodeOrProblem(const AppState& state, const BuildList& list, SdlKind kind);

// The kind of an SDL file: SCE_ names are scenery code, AIR_ names aircraft
// code, any other name the kind of the window it is opened from.
SdlKind KindOfSdlOrWindowKind(const std::string& fileName, SdlKind window);

struct VariableRow {
    VariableName variable;
    // "004E  Elevator, Tail(Elevator)" or "global 05FC  Tick counter, Fin Beacon(Timer)".
    std::string caption;
    // "var_004E" or "var_global_05FC".
    std::string objectName;
};

// A row for every variable the code reads, named from the custom motion
// editor's Variable List and the library entries that test it.
std::vector<VariableRow> VariableRows(std::string_view code, SdlKind kind, const MacroLibrary& library);

// What a strip of ticks (true: drawn) shows: "drawn 10 ticks, hidden 10 ticks,
// a period of 20 ticks (1.00 s)" once a whole blink is in it, else how many
// ticks drew the part.
std::string DescribeTicks(const std::vector<bool>& drawn);

inline constexpr int kTicksPerSecond = 20;

}  // namespace quorvel

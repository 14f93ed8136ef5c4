#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/build_list.h"
#include "core/macro_library.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "motions/motion_generators.h"

namespace quorvel {

struct AppState;

enum class SdlKind { Aircraft, Scenery };

// motions.dat, read at the first request only: a build without animation
// items never touches it, and a build with many reads it once.
class MotionFileSource {
public:
    explicit MotionFileSource(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}
    explicit MotionFileSource(MotionFileLines lines) : lines_(std::move(lines)) {}

    // Keeps only the records of these motions (names as the generators are
    // given them) when the file is read: a large file is then not held line
    // by line. Has no effect once the lines are there.
    void KeepOnlyRecordsOf(std::vector<std::string> names) { wanted_ = std::move(names); }

    const MotionFileLines& Lines();

private:
    std::filesystem::path programFolder_;
    std::optional<std::vector<std::string>> wanted_;
    std::optional<MotionFileLines> lines_;
};

// The bytes of the SDL file for a build list: one fragment per item, in
// order. A motion that cannot be generated throws BuildError; a word that is
// not hexadecimal throws FatalError.
std::string AssembleSdlBytes(SdlKind kind, const BuildList& buildList, const MacroLibrary& library,
                             MotionFileSource& motions);

// Builds the SDL for state.buildList, stores it as AIR_/SCE_ plus fileName
// in the program folder, moves it into the FSDS SDLMacros folder and
// registers it in VarPresets.cfg as the settings say, and shows the outcome.
void AssembleAircraftSdl(AppState& state, const std::string& fileName);
void AssembleScenerySdl(AppState& state, const std::string& fileName);
void AssembleSdl(AppState& state, SdlKind kind, const std::string& fileName);

enum class PresetRegistration { Added, AlreadyThere, NoSdlLine, Failed };

// Adds "<prefix>_<fileName>:ff:SDL:0:0" under every "[SDL" line of
// VarPresets.cfg unless a line registers that SDL already (the name before
// its first ":" is the whole registration name). A file without an "[SDL"
// line is left as it is, and the SDL is not registered. Failed when the
// presets file could not be read or replaced (failure, when given, says
// why); it is then left as it was.
PresetRegistration RegisterSdlPreset(const AppState& state, const std::string& prefix, const std::string& fileName,
                                     FileFailure* failure = nullptr);

// The warning of a build whose SDL could not be registered for want of an "[SDL" line.
Message NotRegisteredMessage(const std::filesystem::path& presets);

// The FSDS presets file, or nothing while the FSDS path is empty.
std::optional<std::filesystem::path> PresetsFile(const AppState& state);

inline const char* SdlPrefix(SdlKind kind) { return kind == SdlKind::Aircraft ? "AIR" : "SCE"; }

}  // namespace quorvel

#include <filesystem>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/build_error.h"
#include "core/text_file.h"
#include "sdl/assembler.h"
#include "sdl/sdl_file_name.h"

namespace quorvel {
namespace {

constexpr const char* kPresetsFileName = "VarPresets.cfg";
constexpr const char* kPresetsTempFileName = "tempfile.cfg";
constexpr const char* kSdlFolderName = "SDLMacros";

const Message kFsdsPathLost{"FSDS path not found please reset the path", "FSDS Path Error", MessageIcon::Warning};
const Message kPresetsNotFound{"FSDS path could not be found. Please set FSDS path", "FSDS Path Error",
                               MessageIcon::Warning};
const Message kGenerated{"Your new SDL has been generated and is now ready !", "SDL generation complete",
                         MessageIcon::Information};
const Message kLocalWriteFailed{"The SDL file could not be written in the program folder", "File Error",
                                MessageIcon::Error};

bool IsSet(const std::string& option) { return option != "NO"; }

// An empty FSDS path is no folder at all, not the current one.
std::optional<std::filesystem::path> FsdsFolder(const AppState& state) {
    if (state.settings.fsdsPath.empty()) return std::nullopt;
    return std::filesystem::path(state.settings.fsdsPath);
}

// Writes the SDL into SDLMacros and removes the local copy; false when either
// fails. When the program folder is SDLMacros itself, the two names are one
// file: the delivered file is the only copy and stays.
bool SendToSdlFolder(const AppState& state, const std::string& sdlName, const std::string& bytes) {
    const auto fsds = FsdsFolder(state);
    if (!fsds) return false;
    const auto delivered = *fsds / kSdlFolderName / sdlName;
    const auto local = state.FileInProgramFolder(sdlName);
    if (!RewriteBinaryFile(delivered, state.FileInProgramFolder(kRewriteTempFileName), bytes)) return false;
    std::error_code error;
    if (std::filesystem::equivalent(local, delivered, error)) return true;
    if (error && error != std::errc::no_such_file_or_directory) return false;
    return std::filesystem::remove(local, error) && !error;
}

void Deliver(AppState& state, SdlKind kind, const std::string& fileName, const std::string& bytes) {
    const std::string prefix = SdlPrefix(kind);
    const std::string sdlName = prefix + "_" + fileName;
    if (!RewriteBinaryFile(state.FileInProgramFolder(sdlName), state.FileInProgramFolder(kRewriteTempFileName),
                           bytes)) {
        state.messages.Show(kLocalWriteFailed);
        return;
    }
    const bool sending = IsSet(state.settings.sendToSdlFolder);
    if (sending && !SendToSdlFolder(state, sdlName, bytes)) {
        state.messages.Show(kFsdsPathLost);
        return;
    }
    if (IsSet(state.settings.addToVarPresets) && !RegisterSdlPreset(state, prefix, fileName)) {
        if (sending) {
            state.messages.Show(kFsdsPathLost);
            return;
        }
        state.messages.Show(kPresetsNotFound);
    }
    state.messages.Show(kGenerated);
}

}  // namespace

void AssembleSdl(AppState& state, SdlKind kind, const std::string& fileName) {
    if (!IsPlainSdlFileName(fileName)) {
        state.messages.Show(RefusedSdlFileNameMessage());
        return;
    }
    std::string bytes;
    try {
        MotionFileSource motions(state.programFolder);
        std::vector<std::string> names;
        for (const BuildItem& item : state.buildList.items) names.push_back(item.name);
        motions.KeepOnlyRecordsOf(std::move(names));
        bytes = AssembleSdlBytes(kind, state.buildList, state.library, motions);
    } catch (const BuildError& error) {
        state.messages.Show(error.message());
        return;
    }
    Deliver(state, kind, fileName, bytes);
}

void AssembleAircraftSdl(AppState& state, const std::string& fileName) {
    AssembleSdl(state, SdlKind::Aircraft, fileName);
}

void AssembleScenerySdl(AppState& state, const std::string& fileName) {
    AssembleSdl(state, SdlKind::Scenery, fileName);
}

bool RegisterSdlPreset(const AppState& state, const std::string& prefix, const std::string& fileName) {
    const auto fsds = FsdsFolder(state);
    if (!fsds) return false;
    const auto presetsPath = *fsds / kPresetsFileName;
    const FileLock lock(presetsPath);
    const auto lines = ReadTextLines(presetsPath);
    if (!lines) return false;
    const std::string entry = prefix + "_" + fileName;
    for (const auto& line : *lines) {
        if (line.find(entry) != std::string::npos) return true;
    }
    std::vector<std::string> written;
    bool added = false;
    for (const auto& line : *lines) {
        written.push_back(line);
        if (ToUpper(line).find("[SDL") != std::string::npos) {
            written.push_back(entry + ":ff:SDL:0:0");
            added = true;
        }
    }
    // A file that gains nothing is left exactly as it is.
    if (!added) return true;
    return RewriteTextFile(presetsPath, state.FileInProgramFolder(kPresetsTempFileName), written);
}

}  // namespace quorvel

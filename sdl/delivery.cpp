/*
 * Builds an SDL file from the build list and hands it out to the program folder, the FSDS
 * SDLMacros folder and VarPresets.cfg. AssembleSdl checks the name, assembles the bytes from
 * motion records kept to the build items, and passes them to Deliver. Deliver writes the local
 * file first, then sends it and registers it when the settings ask, reporting each outcome through
 * state.messages. A failed local write or send, or a failed registration after a send, returns
 * before the completion message. RegisterSdlPreset reads and rewrites the presets file under one
 * FileLock, staging the new text in the program folder.
 */
#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_state.h"
#include "core/build_error.h"
#include "core/text_file.h"
#include "sdl/assembler.h"
#include "sdl/sdl_file_name.h"

namespace quorvel {
namespace {

constexpr const char* kPresetsFileName = "VarPresets.cfg";
// Name of the staging file in the program folder that RewriteTextFile uses when the presets file
// is rewritten.
constexpr const char* kPresetsTempFileName = "tempfile.cfg";
constexpr const char* kSdlFolderName = "SDLMacros";

// Shown for a failed send, and for a failed registration that follows a send; both end the
// delivery.
const Message kFsdsPathLost{"FSDS path not found please reset the path", "FSDS Path Error", MessageIcon::Warning};
// Shown for a failed registration when nothing was sent; the build is still reported as generated
// afterwards.
const Message kPresetsNotFound{"FSDS path could not be found. Please set FSDS path", "FSDS Path Error",
                               MessageIcon::Warning};
const Message kGenerated{"Your new SDL has been generated and is now ready !", "SDL generation complete",
                         MessageIcon::Information};
const Message kLocalWriteFailed{"The SDL file could not be written in the program folder", "File Error",
                                MessageIcon::Error};

// Given as the cause in place of a file failure line when no FSDS path is set.
const char* const kNoFsdsPath = "The FSDS path is not set.";

// Any value except exactly "NO", in that case, turns the option on.
bool IsSet(const std::string& option) { return option != "NO"; }

// An empty FSDS path is no folder at all, not the current one.
std::optional<std::filesystem::path> FsdsFolder(const AppState& state) {
    if (state.settings.fsdsPath.empty()) return std::nullopt;
    return std::filesystem::path(state.settings.fsdsPath);
}

// The message with the file and the cause of its failure as a second line.
Message WithCause(const Message& message, const std::string& cause) {
    // For example, text "A" and cause "B" give "A\nB", with the title and icon kept.
    return {message.text + "\n" + cause, message.title, message.icon};
}

// Writes the SDL into SDLMacros and removes the local copy; the cause of a
// failure of either, or nothing. When the program folder is SDLMacros itself,
// the two names are one file: the delivered file is the only copy and stays.
std::optional<std::string> SendToSdlFolder(const AppState& state, const std::string& sdlName,
                                           const std::string& bytes) {
    const auto fsds = FsdsFolder(state);
    // Without an FSDS path nothing is written to SDLMacros and the local copy stays.
    if (!fsds) return kNoFsdsPath;
    const auto delivered = *fsds / kSdlFolderName / sdlName;
    const auto local = state.FileInProgramFolder(sdlName);
    FileFailure failure;
    // The delivered file is written before the local one is touched, so a failed write leaves the
    // local copy in place.
    if (!RewriteBinaryFile(delivered, state.FileInProgramFolder(kRewriteTempFileName), bytes, &failure)) {
        return FailureLine(delivered, failure);
    }
    std::error_code error;
    // When both names reach one file, removing the local name would delete the delivered file, so
    // this stops here.
    if (std::filesystem::equivalent(local, delivered, error)) return std::nullopt;
    // A missing file only makes equivalent fail, so removal is still tried; any other error skips
    // removal and is reported.
    if (!error || error == std::errc::no_such_file_or_directory) {
        if (std::filesystem::remove(local, error) && !error) return std::nullopt;
    }
    // When remove returns false without an error, the local file was already gone, and the failure
    // is reported as ENOENT.
    const int code = error ? error.value() : ENOENT;
    return FailureLine(local, {code, CauseOfError(code)});
}

// Why the registration failed, for its message.
std::string RegistrationCause(const AppState& state, const FileFailure& failure) {
    const auto presets = PresetsFile(state);
    // Names the presets file and its failure, or gives kNoFsdsPath when no FSDS path is set.
    return presets ? FailureLine(*presets, failure) : kNoFsdsPath;
}

void Deliver(AppState& state, SdlKind kind, const std::string& fileName, const std::string& bytes) {
    const std::string prefix = SdlPrefix(kind);
    // A prefix "P" and fileName "x.sdl" give "P_x.sdl", the name used both locally and in
    // SDLMacros.
    const std::string sdlName = prefix + "_" + fileName;
    const auto local = state.FileInProgramFolder(sdlName);
    FileFailure failure;
    // A failed local write stops everything: nothing is sent and nothing is registered.
    if (!RewriteBinaryFile(local, state.FileInProgramFolder(kRewriteTempFileName), bytes, &failure)) {
        state.messages.Show(WithCause(kLocalWriteFailed, FailureLine(local, failure)));
        return;
    }
    // Read once, because it also picks the message for a failed registration below.
    const bool sending = IsSet(state.settings.sendToSdlFolder);
    if (sending) {
        // A failed send returns before registration, so a file that never reached SDLMacros is not
        // registered.
        if (const auto cause = SendToSdlFolder(state, sdlName, bytes)) {
            state.messages.Show(WithCause(kFsdsPathLost, *cause));
            return;
        }
    }
    if (IsSet(state.settings.addToVarPresets)) {
        // failure is filled in by the registration and read again only in the Failed case.
        switch (RegisterSdlPreset(state, prefix, fileName, &failure)) {
            case PresetRegistration::Added:
            case PresetRegistration::AlreadyThere: break;
            // PresetsFile has a value here, since NoSdlLine is only returned after it gave one.
            case PresetRegistration::NoSdlLine: state.messages.Show(NotRegisteredMessage(*PresetsFile(state))); break;
            case PresetRegistration::Failed:
                if (sending) {
                    state.messages.Show(WithCause(kFsdsPathLost, RegistrationCause(state, failure)));
                    return;
                }
                state.messages.Show(WithCause(kPresetsNotFound, RegistrationCause(state, failure)));
                break;
        }
    }
    state.messages.Show(kGenerated);
}

// Whether a presets line registers the SDL: its name before the first ":" is the whole entry.
bool Registers(std::string_view line, std::string_view entry) {
    // A line without ':' is compared whole. With blanks trimmed, a line " P_x.sdl :ff" registers
    // entry "P_x.sdl".
    return TrimBlanks(line.substr(0, line.find(':'))) == entry;
}

}  // namespace

void AssembleSdl(AppState& state, SdlKind kind, const std::string& fileName) {
    // The name is checked before any assembly, so a refused name costs no work and writes nothing.
    if (!IsPlainSdlFileName(fileName)) {
        state.messages.Show(RefusedSdlFileNameMessage());
        return;
    }
    std::string bytes;
    try {
        MotionFileSource motions(state.programFolder);
        std::vector<std::string> names;
        for (const BuildItem& item : state.buildList.items) names.push_back(item.name);
        // Only the motion records named by the build items are kept for assembly.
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

Message NotRegisteredMessage(const std::filesystem::path& presets) {
    return {"Your SDL was not registered: the FSDS Presets file has no [SDL] line to register it under.\n" +
                presets.string(),
            "FSDS Presets Error", MessageIcon::Warning};
}

std::optional<std::filesystem::path> PresetsFile(const AppState& state) {
    const auto fsds = FsdsFolder(state);
    if (!fsds) return std::nullopt;
    return *fsds / kPresetsFileName;
}

PresetRegistration RegisterSdlPreset(const AppState& state, const std::string& prefix, const std::string& fileName,
                                     FileFailure* failure) {
    const auto presetsPath = PresetsFile(state);
    if (!presetsPath) return PresetRegistration::Failed;
    // The lock covers both the read and the rewrite, so the lines checked are the lines replaced.
    const FileLock lock(*presetsPath);
    const auto lines = ReadTextLines(*presetsPath, failure);
    if (!lines) return PresetRegistration::Failed;
    const std::string entry = prefix + "_" + fileName;
    // The first pass looks for an existing registration, so a second delivery of the same SDL
    // leaves the file unchanged.
    for (const auto& line : *lines) {
        if (Registers(line, entry)) return PresetRegistration::AlreadyThere;
    }
    std::vector<std::string> written;
    bool added = false;
    for (const auto& line : *lines) {
        written.push_back(line);
        // The match ignores case, and the entry goes after every such line: a file with two "[SDL"
        // lines gains two entries.
        if (ToUpper(line).find("[SDL") != std::string::npos) {
            written.push_back(entry + ":ff:SDL:0:0");
            added = true;
        }
    }
    // A file that gains nothing is left exactly as it is.
    if (!added) return PresetRegistration::NoSdlLine;
    // Added only once the rewrite through the staging file succeeds; otherwise failure holds the
    // cause.
    return RewriteTextFile(*presetsPath, state.FileInProgramFolder(kPresetsTempFileName), written, failure)
               ? PresetRegistration::Added
               : PresetRegistration::Failed;
}

}  // namespace quorvel

#include "core/startup.h"

#include "core/app_state.h"
#include "core/macro_library.h"
#include "core/settings.h"

#include <utility>

namespace quorvel {

namespace {

// The settings are read afresh with the library: what the file lacks is the default.
void ResetSettings(AppState& state) {
    ResetSettingsToDefaults(state.settings);
    state.pathPromptPending = false;
}

void LoadLibraryAndResetSettings(AppState& state) {
    ResetSettings(state);
    LoadMacroLibrary(state);
}

}  // namespace

std::filesystem::path StartingFolder() {
    std::error_code error;
    return std::filesystem::current_path(error);
}

ReadSettingsOutcome StartUp(AppState& state, SettingsView& view) {
    LoadLibraryAndResetSettings(state);
    const ReadSettingsOutcome outcome = ReadSettings(state, view);
    // A user who left the first prompt by closing the program is asked again.
    if (outcome == ReadSettingsOutcome::Applied && TrimBlanks(state.settings.fsdsPath).empty())
        return PromptForFsdsPath(state, view);
    return outcome;
}

void ReloadLibraryAndSettings(AppState& state, WriteSettingsFirst writeFirst) {
    if (writeFirst == WriteSettingsFirst::Yes) WriteSettings(state);
    ResetSettings(state);
    // The file is rewritten already: the reload is not one to cancel halfway.
    AppState loading(state.messages);
    loading.programFolder = state.programFolder;
    RunLongWork(state.longWork, "Reading the macro library\u2026", false,
                [&loading](WorkProgress&) { LoadMacroLibrary(loading); });
    state.library = std::move(loading.library);
    ReadSettings(state, state.settingsViews);
}

}  // namespace quorvel

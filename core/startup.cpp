#include "core/startup.h"

#include "core/app_state.h"
#include "core/macro_library.h"
#include "core/settings.h"

namespace quorvel {

namespace {

// The settings are read afresh with the library: what the file lacks is the default.
void LoadLibraryAndResetSettings(AppState& state) {
    ResetSettingsToDefaults(state.settings);
    state.pathPromptPending = false;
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
    LoadLibraryAndResetSettings(state);
    ReadSettings(state, state.settingsViews);
}

}  // namespace quorvel

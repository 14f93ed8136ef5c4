#include "core/startup.h"

#include "core/app_state.h"
#include "core/macro_library.h"

namespace quorvel {

ReadSettingsOutcome StartUp(AppState& state, SettingsView& view) {
    LoadMacroLibrary(state);
    const ReadSettingsOutcome outcome = ReadSettings(state, view);
    // A user who left the first prompt by closing the program is asked again.
    if (outcome == ReadSettingsOutcome::Applied && TrimBlanks(state.settings.fsdsPath).empty())
        return PromptForFsdsPath(state, view);
    return outcome;
}

void ReloadLibrary(AppState& state, WriteSettingsFirst writeFirst) {
    if (writeFirst == WriteSettingsFirst::Yes) WriteSettings(state);
    LoadMacroLibrary(state);
    ReadSettings(state, state.settingsViews);
}

}  // namespace quorvel

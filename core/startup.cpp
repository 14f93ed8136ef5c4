#include "core/startup.h"

#include "core/app_state.h"
#include "core/macro_library.h"

namespace quorvel {

ReadSettingsOutcome StartUp(AppState& state, SettingsView& view) {
    LoadMacroLibrary(state);
    return ReadSettings(state, view);
}

void ReloadLibrary(AppState& state, WriteSettingsFirst writeFirst) {
    if (writeFirst == WriteSettingsFirst::Yes) WriteSettings(state);
    LoadMacroLibrary(state);
    ReadSettings(state, state.settingsViews);
}

}  // namespace quorvel

#include "core/startup.h"

#include "core/app_state.h"
#include "core/macro_library.h"

namespace quorvel {

ReadSettingsOutcome StartUp(AppState& state, SettingsView& view) {
    LoadMacroLibrary(state);
    return ReadSettings(state, view);
}

}  // namespace quorvel

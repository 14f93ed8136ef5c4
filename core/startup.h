#pragma once

#include "core/settings.h"

namespace quorvel {

struct AppState;

// What the main window does before it appears: load the library, then the
// settings. A missing or malformed library throws FatalError.
ReadSettingsOutcome StartUp(AppState& state, SettingsView& view);

}  // namespace quorvel

#pragma once

#include <filesystem>

#include "core/settings.h"

namespace quorvel {

struct AppState;

// The folder the program is started in, which is its program folder; empty
// when that folder is gone.
std::filesystem::path StartingFolder();

// What the main window does before it appears: load the library, then the
// settings. A missing or malformed library throws FatalError. Without an
// FSDS path the path prompt follows, as at the first start.
ReadSettingsOutcome StartUp(AppState& state, SettingsView& view);

enum class WriteSettingsFirst { No, Yes };

// What an editor does after it changed quorvel.cfg: write the settings when
// it holds newer ones, load the library again, then read the settings back
// into every window that shows them.
void ReloadLibraryAndSettings(AppState& state, WriteSettingsFirst writeFirst);

}  // namespace quorvel

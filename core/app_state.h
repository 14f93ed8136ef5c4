#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/desktop.h"
#include "core/long_work.h"
#include "core/macro_library.h"
#include "core/messages.h"
#include "core/settings.h"

namespace quorvel {

// The state of one running program. Passed by reference to whoever needs it;
// a test makes its own in a temporary folder.
struct AppState {
    explicit AppState(MessageSink& sink) : messages(sink) {}

    MessageSink& messages;
    std::filesystem::path programFolder;
    MacroLibrary library;
    Settings settings;
    // Empties the list the build windows work on; set by their lists
    // (sdl/build/build_lists.h), empty while there are none.
    std::function<void()> forgetBuildList;
    // Every window that shows a setting; the settings reader sets their controls through it.
    SettingsViewList settingsViews;
    // Set while the start-up path prompt waits for an FSDS folder.
    bool pathPromptPending = false;
    // Where documents and addresses go; the system's desktop when none is set.
    Desktop* desktop = nullptr;
    // Where long work runs (a library reload, reading an SDL back); in place when none is set.
    LongWorkRunner* longWork = nullptr;
    // The user guide shipped with the program; empty when it is not there.
    std::filesystem::path userGuide;

    std::filesystem::path FileInProgramFolder(std::string_view name) const { return programFolder / name; }
};

}  // namespace quorvel

#pragma once

#include <filesystem>
#include <string_view>

#include "core/build_list.h"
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
    BuildList buildList;
    // Set while the start-up path prompt waits for an FSDS folder.
    bool pathPromptPending = false;

    std::filesystem::path FileInProgramFolder(std::string_view name) const { return programFolder / name; }
};

}  // namespace quorvel

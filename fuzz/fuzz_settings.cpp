// quorvel.ini: the settings reader, and the writer when the reader prompts.
#include "core/app_state.h"
#include "core/settings.h"
#include "fuzz/fuzz_support.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(fuzz::ProgramFolder() / "quorvel.ini", fuzz::AsText(data, size));
    fuzz::SilentMessages messages;
    AppState state(messages);
    state.programFolder = fuzz::ProgramFolder();
    SettingsView noWindows;
    SettingsFileIsComplete(state);
    ReadSettings(state, noWindows);
    return 0;
}

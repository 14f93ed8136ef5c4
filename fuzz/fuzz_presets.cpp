// VarPresets.cfg: registering an SDL file in it.
#include "core/app_state.h"
#include "fuzz/fuzz_support.h"
#include "sdl/assembler.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(fuzz::ProgramFolder() / "VarPresets.cfg", fuzz::AsText(data, size));
    fuzz::SilentMessages messages;
    AppState state(messages);
    state.programFolder = fuzz::ProgramFolder();
    state.settings.fsdsPath = fuzz::ProgramFolder().string();
    RegisterSdlPreset(state, "AIR", "Default.sdl");
    return 0;
}

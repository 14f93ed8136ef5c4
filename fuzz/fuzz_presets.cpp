// VarPresets.cfg: registering an SDL file in it.
#include "fuzz/fuzz_support.h"
#include "sdl/fsds/presets.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input becomes VarPresets.cfg in the scratch folder, in which AIR_Default.sdl is then
    // registered.
    fuzz::WriteFile(fuzz::ProgramFolder() / "VarPresets.cfg", fuzz::AsText(data, size));
    RegisterSdlPreset(fuzz::ProgramFolder() / "VarPresets.cfg", fuzz::ProgramFolder(), "AIR_Default.sdl");
    return 0;
}

// VarPresets.cfg as the build windows read it into SDL_List, and deleting
// (unregistering) the first SDL listed.
#include "core/app_state.h"
#include "fuzz/fuzz_support.h"
#include "sdl/build/build_form.h"
#include "sdl/fsds/presets.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::ProgramFolder();
    // SDLMacros is made under the scratch folder, which the next lines also use as the program
    // folder and the FSDS path.
    std::filesystem::create_directories(folder / "SDLMacros");
    fuzz::WriteFile(folder / "VarPresets.cfg", fuzz::AsText(data, size));
    fuzz::SilentMessages messages;
    AppState state(messages);
    state.programFolder = folder;
    state.settings.fsdsPath = folder.string();
    // Both kinds read the same VarPresets.cfg, so the Scenery pass reads it as the Aircraft delete
    // left it; a kind with no listed name is skipped, otherwise its first name is picked and
    // deleted.
    for (const SdlKind kind : {SdlKind::Aircraft, SdlKind::Scenery}) {
        ReadRegisteredSdlNames(state.settings.fsdsPath, kind);
        BuildForm form{kind};
        FillSdlList(state, form);
        if (form.sdlNames.empty()) continue;
        PickSdlName(form, 0);
        DeleteSdl(state, form);
    }
    return 0;
}

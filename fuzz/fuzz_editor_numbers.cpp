// The editors' number boxes: the input's lines fill the timer editor's four
// boxes and the control surface editor's five, and each editor builds.
#include "core/app_state.h"
#include "core/fatal_error.h"
#include "core/macro_library.h"
#include "editors/timer_form.h"
#include "fuzz/fuzz_support.h"
#include "motions/surface_form.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::ProgramFolder();
    // Rewritten on every run with three empty sections, so each build starts from the same library
    // whatever an earlier run wrote.
    fuzz::WriteFile(folder / kLibraryFileName, "[AIRCRAFT]\r\n[SCENERY]\r\n[TIMERS]\r\n");
    // Removed so that the surface build does not see a file left by an earlier run.
    std::filesystem::remove(folder / "motions.dat");
    auto lines = fuzz::Lines(fuzz::AsText(data, size));
    // Missing lines become empty strings; the timer name stays at its default.
    lines.resize(9);
    fuzz::SilentMessages messages;
    AppState state(messages);
    state.programFolder = folder;
    try {
        LoadMacroLibrary(state);
        TimerForm timer;
        timer.onTime = lines[0];
        timer.onFineTune = lines[1];
        timer.offTime = lines[2];
        timer.offFineTune = lines[3];
        BuildTimer(state, timer);
        SurfaceForm surface;
        surface.x = lines[4];
        surface.y = lines[5];
        surface.z = lines[6];
        surface.sweep = lines[7];
        surface.bank = lines[8];
        BuildSurfaceMotion(state, surface);
    } catch (const FatalError&) {
    }
    return 0;
}

// quorvel.cfg: the library load, then an SDL of every entry it holds.
#include "core/app_state.h"
#include "core/build_error.h"
#include "core/fatal_error.h"
#include "core/macro_library.h"
#include "fuzz/fuzz_support.h"
#include "sdl/assembler.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(fuzz::ProgramFolder() / kLibraryFileName, fuzz::AsText(data, size));
    fuzz::SilentMessages messages;
    AppState state(messages);
    try {
        LoadMacroLibrary(state);
    } catch (const FatalError&) {
        return 0;
    }
    BuildList list;
    for (const MacroEntry& entry : state.library.entries) {
        list.items.push_back({entry.name, list.items.size() % 2 == 0 ? "(TRUE)" : "(FALSE)"});
        list.limits.push_back({entry.name, entry.value1, entry.value2});
    }
    for (const SdlKind kind : {SdlKind::Aircraft, SdlKind::Scenery}) {
        try {
            MotionFileSource motions(MotionFileLines{});
            AssembleSdlBytes(kind, list, state.library, motions);
        } catch (const BuildError&) {
        } catch (const FatalError&) {
        }
    }
    return 0;
}

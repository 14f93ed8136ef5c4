// quorvel.cfg: the library load, the load of a build's entries against it,
// then an SDL of every entry it holds.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/app_state.h"
#include "core/build_error.h"
#include "core/fatal_error.h"
#include "core/macro_library.h"
#include "fuzz/fuzz_support.h"
#include "sdl/code/assembler.h"

using namespace quorvel;

namespace {

// The load of some entries by name holds what the whole load holds of those
// names, in its order, and fails where the whole load fails, with its message.
void CheckLoadOfNamedEntries(const std::optional<Message>& wholeFailure, const MacroLibrary& whole) {
    std::vector<std::string> names = {"Gear"};
    for (std::size_t i = 0; i < whole.entries.size(); i += 2) names.push_back(whole.entries[i].name);
    fuzz::SilentMessages messages;
    AppState named(messages);
    named.programFolder = fuzz::ProgramFolder();
    try {
        LoadMacroLibraryEntriesNamed(named, names);
    } catch (const FatalError& error) {
        if (!wholeFailure || !(error.message() == *wholeFailure)) std::abort();
        return;
    }
    if (wholeFailure) std::abort();
    std::vector<MacroEntry> expected;
    std::copy_if(whole.entries.begin(), whole.entries.end(), std::back_inserter(expected),
                 [&](const MacroEntry& e) { return std::find(names.begin(), names.end(), e.name) != names.end(); });
    if (named.library.entries != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(fuzz::ProgramFolder() / kLibraryFileName, fuzz::AsText(data, size));
    fuzz::SilentMessages messages;
    AppState state(messages);
    state.programFolder = fuzz::ProgramFolder();
    std::optional<Message> failure;
    try {
        LoadMacroLibrary(state);
    } catch (const FatalError& error) {
        failure = error.message();
    }
    CheckLoadOfNamedEntries(failure, state.library);
    if (failure) return 0;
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

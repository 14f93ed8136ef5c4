// Build list files: what is read, saved and read again must build the same bytes.
#include <cstdlib>
#include <variant>

#include "core/build_error.h"
#include "fuzz/fuzz_library_entries.h"
#include "fuzz/fuzz_support.h"
#include "sdl/build/build_items.h"
#include "sdl/build/list_file.h"

using namespace quorvel;

namespace {

std::optional<std::string> Build(SdlKind kind, const BuildList& list) {
    MotionFileSource motions(MotionFileLines{true, fuzz::EveryKindMotions()});
    try {
        return AssembleSdlBytes(kind, list, fuzz::EveryKindLibrary(), motions);
    } catch (const BuildError&) {
        return std::nullopt;  // a timer value that is not a number
    }
}

std::optional<BuildList> Open(std::string_view text, SdlKind kind) {
    auto items = ParseListFile(text, kind);
    if (!items) return std::nullopt;
    auto list = BuildListOf(*items, kind, fuzz::EveryKindLibrary());
    if (!list) return std::nullopt;
    return std::move(*list);
}

// The same items, but for the condition of a timer or an animation, which
// the build does not read and a saved list writes as TRUE.
bool SameItems(const BuildList& read, const BuildList& reopened, SdlKind kind) {
    if (read.items.size() != reopened.items.size()) return false;
    for (std::size_t i = 0; i < read.items.size(); ++i) {
        const BuildItem& a = read.items[i];
        const BuildItem& b = reopened.items[i];
        if (a.name != b.name || a.code != b.code) return false;
        if (a.condition == b.condition) continue;
        const MacroEntry* entry = BuiltEntry(fuzz::EveryKindLibrary(), kind, a.name);
        if (!entry || BuildReadsCondition(*entry, kind)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    for (const SdlKind kind : {SdlKind::Aircraft, SdlKind::Scenery}) {
        const auto list = Open(text, kind);
        if (!list) continue;
        if (list->items.size() > kBuildListCapacity) std::abort();
        const auto bytes = Build(kind, *list);
        if (!bytes) continue;
        const auto reopened = Open(FormatListFile(*list, kind, fuzz::EveryKindLibrary()), kind);
        if (!reopened || !SameItems(*list, *reopened, kind) || Build(kind, *reopened) != bytes) std::abort();
    }
    return 0;
}

// SDL files read back into build lists: a list that comes back builds the same
// bytes, for any bytes and for code made of the instruction table's own
// instructions, which comes back as code items.
#include <cstdlib>
#include <variant>

#include "fuzz/fuzz_bgl_code.h"
#include "fuzz/fuzz_library_entries.h"
#include "fuzz/fuzz_support.h"
#include "sdl/build/sdl_reader.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string code = fuzz::CodeFromTable(data, size);
    for (const std::string_view bytes : {fuzz::AsText(data, size), std::string_view(code)}) {
        for (const SdlKind kind : {SdlKind::Aircraft, SdlKind::Scenery}) {
            MotionFileSource motions(MotionFileLines{true, fuzz::EveryKindMotions()});
            const auto read = ReadSdlBuildList(bytes, kind, fuzz::EveryKindLibrary(), motions);
            if (!read) continue;
            const BuildList* list = &*read;
            if (list->items.size() > 75 || AssembleSdlBytes(kind, *list, fuzz::EveryKindLibrary(), motions) != bytes) {
                std::abort();
            }
        }
    }
    return 0;
}

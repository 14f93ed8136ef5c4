// motions.dat with the generators that read its records: every record is
// built as the assembler builds an animation item of its type.
#include "core/build_error.h"
#include "core/fatal_error.h"
#include "fuzz/fuzz_support.h"
#include "motions/motion_file.h"
#include "sdl/code/assembler.h"

using namespace quorvel;

namespace {
constexpr std::size_t kMaxItems = 16;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = fuzz::Lines(fuzz::AsText(data, size));
    MacroLibrary library;
    BuildList list;
    for (const auto& line : lines) {
        if (list.items.size() == kMaxItems) break;
        const std::string name = MotionRecordField(line, 1);
        library.entries.push_back({"AIRCRAFT", name, "0", MotionRecordField(line, 2), "0", "0"});
        list.items.push_back({name, "(TRUE)"});
    }
    MotionFileSource motions(MotionFileLines{true, lines});
    try {
        AssembleSdlBytes(SdlKind::Aircraft, list, library, motions);
    } catch (const BuildError&) {
    } catch (const FatalError&) {
    }
    return 0;
}

// motions.dat read from disk, as a build reads it: whole, and keeping only
// the records of the build's items.
#include "core/build_error.h"
#include "core/fatal_error.h"
#include "fuzz/fuzz_support.h"
#include "motions/motion_file.h"
#include "sdl/code/assembler.h"

using namespace quorvel;

namespace {
// Caps the items taken from the input, so lines after the sixteenth add no entry and no item.
constexpr std::size_t kMaxItems = 16;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::ProgramFolder();
    const std::string_view text = fuzz::AsText(data, size);
    fuzz::WriteFile(folder / kMotionFileName, text);
    MacroLibrary library;
    BuildList list;
    std::vector<std::string> names;
    // Each line gives a library entry and a build item named by its field 1, with field 2 as the
    // entry's type and the condition "(TRUE)".
    for (const auto& line : fuzz::Lines(text)) {
        if (list.items.size() == kMaxItems) break;
        const std::string name = MotionRecordField(line, 1);
        library.entries.push_back({"AIRCRAFT", name, "0", MotionRecordField(line, 2), "0", "0"});
        list.items.push_back({name, "(TRUE)"});
        names.push_back(name);
    }
    // Both readers run on the file written above; the lookup key is the input's first line, or the
    // whole input when it has no line end.
    ReadMotionFileLines(folder);
    FindMotionRecord(folder, text.substr(0, text.find('\n')));
    MotionFileSource motions(folder);
    // Only the records of the listed names stay for the build.
    motions.KeepOnlyRecordsOf(std::move(names));
    try {
        AssembleSdlBytes(SdlKind::Aircraft, list, library, motions);
    } catch (const BuildError&) {
    } catch (const FatalError&) {
    }
    return 0;
}

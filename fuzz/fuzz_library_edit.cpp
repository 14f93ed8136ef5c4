// The library edits: adding, replacing and deleting an entry. The input's
// first line is the section header, the second the new line (empty: a
// delete), the third the key, and the rest quorvel.cfg; what the edit leaves
// is loaded again.
#include "core/app_state.h"
#include "core/fatal_error.h"
#include "core/library_edit.h"
#include "core/macro_library.h"
#include "fuzz/fuzz_support.h"

using namespace quorvel;

namespace {

std::string_view CutLine(std::string_view& text) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::ProgramFolder();
    std::string_view text = fuzz::AsText(data, size);
    const std::string header(CutLine(text));
    const std::string newLine(CutLine(text));
    const std::string key(CutLine(text));
    fuzz::WriteFile(folder / kLibraryFileName, text);
    fuzz::SilentMessages messages;
    AppState state(messages);
    state.programFolder = folder;
    const Message failure{"Unable to find quorvel.cfg file", "File Error", MessageIcon::Error};
    try {
        EditLibrarySection(state, header, newLine.empty() ? std::nullopt : std::optional(newLine), key, failure);
        LoadMacroLibrary(state);
    } catch (const FatalError&) {
    }
    return 0;
}

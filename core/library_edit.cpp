/*
 * Checks texts before they go into an entry line of quorvel.cfg, and edits one section of that
 * file in two steps. LibraryHasSection first reads the file for the header, then
 * RewriteLibrarySection writes it. Each failure becomes a result, a FatalError or a warning.
 */
#include "core/library_edit.h"

#include <algorithm>

#include "core/app_state.h"
#include "core/byte_order_mark.h"
#include "core/fatal_error.h"
#include "core/macro_library.h"
#include "core/text_file.h"

namespace quorvel {

// A colon would add a field, since the reader splits lines at colons, and a line break would split
// the entry.
bool HoldsNoSeparator(std::string_view text) { return text.find_first_of(":\r\n") == std::string_view::npos; }

bool FitsEntryField(std::string_view text) {
    return HoldsNoSeparator(text) && TrimBlanks(text).size() <= kLongestEntryField;
}

bool IsUsableEntryName(std::string_view name) {
    const std::string_view trimmed = TrimBlanks(name);
    return !trimmed.empty() && trimmed.front() != ';';
}

Result<bool> LibraryHasSection(const AppState& state, const std::string& header) {
    auto lines = ReadTextLines(state.FileInProgramFolder(kLibraryFileName));
    if (!lines) return lines.failure();
    // Without the byte order mark removed, a header on the first line would not match.
    if (!lines->empty()) lines->front() = std::string(WithoutByteOrderMark(lines->front()));
    const std::string wanted = ToUpper(header);
    // The line is taken by copy because TrimIfDataLine changes it. Both sides are in capitals, so
    // "[aircraft]" matches "[AIRCRAFT]".
    return std::any_of(lines->begin(), lines->end(),
                       [&](std::string line) { return TrimIfDataLine(line) && ToUpper(line) == wanted; });
}

Message SectionMissingMessage(const std::string& header) {
    return {"quorvel.cfg has no " + header + " section, so nothing was changed. Add the line " + header +
                " to quorvel.cfg and try again.",
            "Section Missing", MessageIcon::Warning};
}

LibraryEdit EditLibrarySection(const AppState& state, const std::string& header,
                               const std::optional<std::string>& newLine, const std::string& key,
                               const Message& failure) {
    const auto hasSection = LibraryHasSection(state, header);
    if (!hasSection) throw FatalError(failure);
    if (!*hasSection) return LibraryEdit::SectionMissing;
    const auto rewritten = RewriteLibrarySection(state, header, newLine, key);
    if (rewritten) return LibraryEdit::Done;
    const FileFailure& cause = rewritten.failure();
    if (!cause.replaced) throw FatalError({FailureText(failure.text, cause), failure.title, failure.icon});
    // The new file is already in place, so the edit stands and only a warning is shown.
    state.messages.Show({FailureLine(cause), "File Error", MessageIcon::Warning});
    return LibraryEdit::Done;
}

}  // namespace quorvel

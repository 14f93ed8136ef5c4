#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/encodings.h"
#include "core/file_failure.h"
#include "core/macro_library.h"
#include "core/messages.h"

namespace quorvel {

struct AppState;

// Whether text can stand as a field of an entry line: no ":" and no line break.
bool HoldsNoSeparator(std::string_view text);
// Whether text, with its blanks trimmed as the reader trims them, fits a field
// of an entry line without breaking it.
bool FitsEntryField(std::string_view text);
// Whether a name keeps its line an entry: not blank and not starting with ";",
// which would turn the line into a comment.
bool IsUsableEntryName(std::string_view name);

// Whether quorvel.cfg holds the header as a data line (in any case), or the
// failure of its reading.
Result<bool> LibraryHasSection(const AppState& state, const std::string& header);

// The warning shown instead of a change when the section is missing from quorvel.cfg.
Message SectionMissingMessage(const std::string& header);

enum class LibraryEdit { Done, SectionMissing };

// Adds newLine under header and drops later lines that begin with key, as
// RewriteLibrarySection does. A missing header changes nothing; a file that
// cannot be read or replaced throws FatalError with failure, whose first line
// stands only when the file is missing (any other cause comes first, naming
// the file). A new file in place whose flush is unconfirmed is Done, with a warning.
LibraryEdit EditLibrarySection(const AppState& state, const std::string& header,
                               const std::optional<std::string>& newLine, const std::string& key,
                               const Message& failure);

}  // namespace quorvel

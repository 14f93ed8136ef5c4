#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

// The lines of a text file; CR LF, LF and a lone CR all end a line.
// Nothing when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);

// Replaces target with the given lines, each ended by CR LF. The lines go to
// temporary first (in the program folder), which is flushed and then renamed
// over target in one step: a failure leaves the old file whole, never none.
// When target lies on another file system, the bytes go to a second
// temporary file beside target first, so the last step is still a rename.
bool RewriteTextFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                     const std::vector<std::string>& lines);

// The same for bytes, written as they are.
bool RewriteBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                       const std::string& bytes);

}  // namespace quorvel

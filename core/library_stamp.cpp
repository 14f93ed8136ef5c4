/*
 * Reads a size and a hash of quorvel.cfg and of motions.dat to stamp the library's content.
 */
#include "core/library_stamp.h"

#include <functional>
#include <string_view>

#include "core/macro_library.h"
#include "core/text_file.h"

namespace quorvel {
namespace {

std::optional<FileFingerprint> FingerprintOf(const std::filesystem::path& file) {
    const auto content = ReadWholeFile(file);
    // An unreadable file gives nothing, and that compares equal to another stamp's nothing.
    if (!content) return std::nullopt;
    return FileFingerprint{content->size(), std::hash<std::string_view>{}(*content)};
}

}  // namespace

LibraryStamp ReadLibraryStamp(const std::filesystem::path& programFolder) {
    return {FingerprintOf(programFolder / kLibraryFileName), FingerprintOf(programFolder / kMotionFileName)};
}

}  // namespace quorvel

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The motion data file in the program folder, beside quorvel.cfg.
inline constexpr std::string_view kMotionFileName = "motions.dat";

// A file's size and a hash of its bytes: enough to tell a changed file from
// the one seen before, without keeping its bytes.
struct FileFingerprint {
    std::size_t size = 0;
    std::size_t hash = 0;

    bool operator==(const FileFingerprint&) const = default;
};

// What the library files (quorvel.cfg and motions.dat) hold at one moment,
// so a window can tell whether an editor changed the library while the user
// was elsewhere. A missing file counts as a content of its own.
struct LibraryStamp {
    std::optional<FileFingerprint> library;
    std::optional<FileFingerprint> motions;

    bool operator==(const LibraryStamp&) const = default;
};

LibraryStamp ReadLibraryStamp(const std::filesystem::path& programFolder);

}  // namespace quorvel

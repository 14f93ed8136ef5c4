#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The motion data file in the program folder, beside quorvel.cfg.
inline constexpr std::string_view kMotionFileName = "motions.dat";

// What the library files (quorvel.cfg and motions.dat) hold at one moment,
// so a window can tell whether an editor changed the library while the user
// was elsewhere. A missing file counts as a content of its own.
struct LibraryStamp {
    std::optional<std::string> library;
    std::optional<std::string> motions;

    bool operator==(const LibraryStamp&) const = default;
};

LibraryStamp ReadLibraryStamp(const std::filesystem::path& programFolder);

}  // namespace quorvel

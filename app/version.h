#pragma once

#include <string>

namespace quorvel {

// "Version 1.02" for 1.0.2: the revision follows the minor number directly, as
// the main window's tag and the About box show it.
inline std::string VersionText() {
    return "Version " + std::to_string(QUORVEL_VERSION_MAJOR) + "." + std::to_string(QUORVEL_VERSION_MINOR) +
           std::to_string(QUORVEL_VERSION_PATCH);
}

}  // namespace quorvel

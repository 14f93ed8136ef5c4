#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/build_list.h"
#include "core/messages.h"
#include "core/text_file.h"

// What FSDS's presets file and SDLMacros folder hold of the program's SDL
// files: registering one, reading the names registered, and taking one away.
namespace quorvel {

enum class PresetRegistration { Added, AlreadyThere, NoSdlLine };

// Adds "<prefix>_<fileName>:ff:SDL:0:0" under every "[SDL" line of the
// presets file unless a line registers that SDL already (the name before
// its first ":" is the whole registration name). A file without an "[SDL"
// line is left as it is, and the SDL is not registered. A failure when the
// file could not be read or replaced; it is then left as it was, unless the
// failure says the new file is in place (added) with its flush unconfirmed.
Result<PresetRegistration> RegisterSdlPreset(const std::filesystem::path& presets,
                                             const std::filesystem::path& programFolder, const std::string& sdlName);

// The warning of a build whose SDL could not be registered for want of an "[SDL" line.
Message NotRegisteredMessage(const std::filesystem::path& presets);

// The names of the SDL files of a kind that VarPresets.cfg registers, in file
// order, or why not: the file cannot be read, or no FSDS path is set (a
// failure that names no file, kNoFsdsPath its cause). A line counts (trimmed, unless
// it is blank or a comment) when it begins with the prefix, exactly, and has
// a colon after it: the name is what stands between the two.
Result<std::vector<std::string>> ReadRegisteredSdlNames(const std::string& fsdsPath, SdlKind kind);

// Removes the SDL from the SDLMacros folder of the FSDS folder; false when there is no such file.
bool RemoveSdlFile(const std::filesystem::path& fsds, const std::string& sdlName);

// Removes every line of the FSDS folder's VarPresets.cfg that registers the
// SDL; a failure when the file cannot be read or replaced, or when the new
// file is in place with its flush unconfirmed (FileFailure::replaced).
WriteResult UnregisterSdlPreset(const std::filesystem::path& fsds, const std::filesystem::path& programFolder,
                                const std::string& sdlName);

}  // namespace quorvel

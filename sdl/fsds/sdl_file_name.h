#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/build_list.h"
#include "core/messages.h"

namespace quorvel {

// Where FSDS keeps SDL files, and the file that registers them, inside its folder.
inline constexpr const char* kSdlFolderName = "SDLMacros";
inline constexpr const char* kPresetsFileName = "VarPresets.cfg";

// The cause of a failure that needs the FSDS folder when no path is set; such a failure names no file.
inline constexpr const char* kNoFsdsPath = "The FSDS path is not set.";

// "AIR" or "SCE": how the SDL files of a kind begin, in SDLMacros and
// VarPresets.cfg, before a "_".
inline const char* SdlPrefix(SdlKind kind) { return kind == SdlKind::Aircraft ? "AIR" : "SCE"; }
std::string SdlNamePrefix(SdlKind kind);

// The kind a file name's prefix ("AIR_", "SCE_") tells, or nothing.
std::optional<SdlKind> KindNamedBy(const std::string& fileName);

// The FSDS folder of the settings' path; an empty path names no folder at
// all, not the current one.
std::optional<std::filesystem::path> FsdsFolder(const std::string& fsdsPath);
// VarPresets.cfg and SDLMacros in the FSDS folder, or nothing without one.
std::optional<std::filesystem::path> PresetsFile(const std::string& fsdsPath);
std::optional<std::filesystem::path> SdlMacrosFolder(const std::string& fsdsPath);

// The build window's file name made to end in ".sdl": a name whose trimmed
// text is longer than four characters and does not end in ".sdl" (any case)
// gets ".sdl" appended as it stands; a shorter one becomes its trimmed text
// followed by ".sdl".
std::string CompleteSdlFileName(const std::string& boxText);

// True for a name that can only ever mean a file directly inside one folder:
// not empty, not "." or "..", no path separator of any platform, no colon
// (which ends the name in VarPresets.cfg) and no control character (which
// would split a presets line). Every name joined to the SDLMacros folder,
// typed or read back from VarPresets.cfg, must pass this test first.
bool IsPlainSdlFileName(const std::string& name);

// What the user is shown when a name fails IsPlainSdlFileName.
Message RefusedSdlFileNameMessage();

}  // namespace quorvel

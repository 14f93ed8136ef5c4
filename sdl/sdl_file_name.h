#pragma once

#include <string>

#include "core/messages.h"

namespace quorvel {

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

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/build_list.h"
#include "core/file_failure.h"
#include "core/long_work.h"
#include "core/macro_library.h"
#include "core/messages.h"
#include "sdl/code/assembler.h"

namespace quorvel {

// The build list whose build gives these bytes again, byte for byte: each
// fragment named by the first macro of the window's list (in library order)
// that makes exactly its bytes, with the limits the fragment holds. An SDL
// with a fragment no macro makes, a cut one or one of more than 75 fragments
// gives no list, but a parse failure at the byte where the reading stopped,
// its cause the instruction found there; it names no file. With progress,
// the reading reports how far it got and stops early once cancelled (with a
// failure that means nothing then).
Result<BuildList> ReadSdlBuildList(std::string_view bytes, SdlKind kind, const MacroLibrary& library,
                                   MotionFileSource& motions, WorkProgress* progress = nullptr);

// The same for a file: the failure of its reading, or the parse failure,
// naming the file.
Result<BuildList> ReadSdlFile(const std::filesystem::path& path, SdlKind kind, const MacroLibrary& library,
                              MotionFileSource& motions, WorkProgress* progress = nullptr);

// The message about an SDL that cannot be read back, naming the file and,
// for a parse failure, the byte offset and the instruction found there.
Message SdlReadMessage(const FileFailure& failure);

// The kind of SDL a file name says: "SCE_..." is scenery, anything else aircraft.
SdlKind KindOfSdlOrAircraft(const std::filesystem::path& path);

inline constexpr const char* kSdlReadErrorTitle = "SDL Read Error";

}  // namespace quorvel

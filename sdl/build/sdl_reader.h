#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "core/build_list.h"
#include "core/long_work.h"
#include "core/macro_library.h"
#include "core/messages.h"
#include "sdl/code/assembler.h"

namespace quorvel {

// Where an SDL stops making sense as the build of a list: the first
// fragment that no macro of the library makes.
struct SdlReadProblem {
    std::size_t offset = 0;
    std::string text;

    bool operator==(const SdlReadProblem&) const = default;
};

// The build list whose build gives these bytes again, byte for byte: each
// fragment named by the first macro of the window's list (in library order)
// that makes exactly its bytes, with the limits the fragment holds. An SDL
// with a fragment no macro makes, a cut one or one of more than 75 fragments
// gives no list. With progress, the reading reports how far it got and
// stops early once cancelled (with a problem that means nothing then).
std::variant<BuildList, SdlReadProblem> ReadSdlBuildList(std::string_view bytes, SdlKind kind,
                                                         const MacroLibrary& library, MotionFileSource& motions,
                                                         WorkProgress* progress = nullptr);

// The same for a file; the message names the file, the byte offset and the
// instruction found there.
std::variant<BuildList, Message> ReadSdlFile(const std::filesystem::path& path, SdlKind kind,
                                             const MacroLibrary& library, MotionFileSource& motions,
                                             WorkProgress* progress = nullptr);

// The kind of SDL a file name says: "SCE_..." is scenery, anything else aircraft.
SdlKind KindOfSdlOrAircraft(const std::filesystem::path& path);

inline constexpr const char* kSdlReadErrorTitle = "SDL Read Error";

}  // namespace quorvel

#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/build_list.h"
#include "core/macro_library.h"
#include "core/messages.h"
#include "sdl/fsds/sdl_file_name.h"

namespace quorvel {

inline constexpr std::size_t kBuildListCapacity = 75;
// What a limit box shows when the macro has no limits.
inline constexpr const char* kNoLimit = "N/A";

// What the build window offers for a library entry once it is picked: the
// condition buttons, and the limits shown in its two boxes (none shows "N/A").
// A timer leaves the boxes as editable as the entry picked before it left them.
struct EntryOffer {
    bool conditions = true;
    std::optional<bool> limitsEditable = false;
    std::optional<LimitRecord> limits;
};
EntryOffer OfferOf(SdlKind kind, const MacroEntry* entry);

// Whether a window of this kind offers the entry at all: the scenery window
// offers no aircraft macro.
bool IsOffered(SdlKind kind, const MacroEntry& entry);

// The entry a build item of that name is built from (the last of the name),
// when the window offers it.
const MacroEntry* OfferedEntry(const MacroLibrary& library, SdlKind kind, const std::string& name);

// The entry a build of that name in a window of this kind is made of: the
// first of the name that the window offers.
const MacroEntry* BuiltEntry(const MacroLibrary& library, SdlKind kind, const std::string& name);

// Adds an item as "Add to build list" does: its condition, and its limits
// unless the upper one reads "N/A".
void AddBuildItem(BuildList& list, const std::string& name, bool whenTrue, const std::optional<LimitRecord>& limits);

// Whether a list of this many items takes one more, and what the user is told near the limit.
bool HasRoomFor(std::size_t items);
const Message& LimitReachedMessage();

// The first limit the user typed that is no number (blanks aside), to be
// refused before it builds as 0; nothing when both are numbers.
enum class LimitBox { Lower, Upper };
std::optional<LimitBox> LimitThatIsNoNumber(const LimitRecord& limits);
const std::string& TextOf(const LimitRecord& limits, LimitBox box);
// "lower" or "upper", and the label of the box on screen ("Min Value", "Max Value").
const char* LimitName(LimitBox box);
const char* LimitLabel(LimitBox box);

// Whether the build of an item of the entry reads its limits as a range the
// user types (RANGE, and SPECIALR in an aircraft SDL); a timer's values are not.
bool HasRangeLimits(const MacroEntry& entry, SdlKind kind);

// The simulator compares whole signed 16-bit numbers: a range limit builds as
// the whole number from -32767 to 32767 that its leading number rounds and
// clamps to (a negative one keeps its stored encoding).
inline constexpr const char* kWholeLimitRule = "limits are whole numbers from -32767 to 32767";
long BuiltRangeLimit(std::string_view text);
bool BuildsOtherwise(std::string_view rangeLimit);
// The first range limit, a number, that the build would change; nothing when both build as typed.
std::optional<LimitBox> RangeLimitBuiltOtherwise(const LimitRecord& limits);
// "the upper limit 40000 is built as 32767 (limits are whole numbers ...)".
std::string BuiltOtherwiseText(const LimitRecord& limits, LimitBox box);

// Why the limits of an item of the entry cannot be built as they read, for
// the command line and list files, which cannot ask: one that is no number,
// or a range limit the build would change. Nothing when they build as read.
std::optional<std::string> LimitFault(const MacroEntry& entry, SdlKind kind, const LimitRecord& limits);

}  // namespace quorvel

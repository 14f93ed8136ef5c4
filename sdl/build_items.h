#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/build_list.h"
#include "core/macro_library.h"
#include "core/messages.h"
#include "sdl/sdl_file_name.h"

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

}  // namespace quorvel

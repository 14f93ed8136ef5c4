/*
 * Works out what the build window offers once a library entry is picked, whether a window kind
 * offers an entry at all, and how a picked entry becomes a build item with its condition and
 * limits. OfferedEntry takes the last library entry of a name and keeps it only when IsOffered
 * allows it. OfferOf gives a range its own two values as limits, and AddBuildItem keeps those
 * limits unless the upper one reads kNoLimit. The limit checks let a caller refuse typed limits
 * that are no plain number.
 */
#include "sdl/build_items.h"

#include "core/encodings.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

const Message kLimitReached{"You have reached your maximun of 75 macros, I really think thats enough !",
                            "Macro limit error", MessageIcon::None};

LimitRecord OwnLimits(const MacroEntry& entry) { return {entry.name, entry.value1, entry.value2}; }

}  // namespace

// A range shows its two values: a timer's as they are, a condition's for
// editing; an aircraft SPECIALR offers its values for editing too.
EntryOffer OfferOf(SdlKind kind, const MacroEntry* entry) {
    EntryOffer offer;
    // With no entry, the offer keeps its defaults: condition buttons on, boxes not editable, no
    // limits.
    if (!entry) return offer;
    const bool aircraft = kind == SdlKind::Aircraft;
    const std::string type = ToUpper(entry->macroType);
    if (type == "RANGE") {
        offer.limits = OwnLimits(*entry);
        const bool timer = ToUpper(entry->section) == "TIMERS";
        offer.conditions = !timer;
        // A timer leaves limitsEditable empty (nullopt), so the caller keeps the boxes as editable
        // as they were; a condition's boxes become editable.
        offer.limitsEditable = timer ? std::nullopt : std::optional(true);
    } else if (aircraft && type == "SPECIALR") {
        offer.limits = OwnLimits(*entry);
        offer.limitsEditable = true;
    } else if (aircraft && IsMotionType(type)) {
        // An aircraft motion gets no condition buttons and no limits, so its boxes stay not
        // editable.
        offer.conditions = false;
    }
    return offer;
}

bool IsOffered(SdlKind kind, const MacroEntry& entry) {
    // Only the scenery kind filters: an entry whose section reads AIRCRAFT, in any letter case, is
    // not offered there.
    return kind == SdlKind::Aircraft || ToUpper(entry.section) != "AIRCRAFT";
}

const MacroEntry* OfferedEntry(const MacroLibrary& library, SdlKind kind, const std::string& name) {
    const MacroEntry* entry = library.FindLast(name);
    return entry && IsOffered(kind, *entry) ? entry : nullptr;
}

void AddBuildItem(BuildList& list, const std::string& name, bool whenTrue, const std::optional<LimitRecord>& limits) {
    list.items.push_back({name, whenTrue ? "(TRUE)" : "(FALSE)"});
    // Limits are stored only when present and the upper box is not kNoLimit; otherwise the item is
    // added alone.
    if (limits && limits->upper != kNoLimit) list.limits.push_back({name, limits->lower, limits->upper});
}

// Strict less-than: a list of 74 items takes one more, and a list of 75 does not.
bool HasRoomFor(std::size_t items) { return items < kBuildListCapacity; }

const Message& LimitReachedMessage() { return kLimitReached; }

std::optional<LimitBox> LimitThatIsNoNumber(const LimitRecord& limits) {
    // Lower is checked before Upper, so when both boxes are bad the lower one is reported.
    for (const LimitBox box : {LimitBox::Lower, LimitBox::Upper}) {
        if (!IsPlainNumberText(TextOf(limits, box))) return box;
    }
    return std::nullopt;
}

const std::string& TextOf(const LimitRecord& limits, LimitBox box) {
    return box == LimitBox::Lower ? limits.lower : limits.upper;
}

}  // namespace quorvel

/*
 * Decides what a build window offers for each library entry: condition buttons, limit boxes, and
 * whether the window may use the entry at all. It also adds picked items to a build list and
 * checks typed limits. The limit checks come in two stages: text that is no number is refused
 * first. Then a range limit is refused when the signed 16-bit word it builds would read back as a
 * different value.
 */
#include "sdl/build/build_items.h"

#include "core/encodings.h"
#include "motions/motion_generators.h"

namespace quorvel {
namespace {

constexpr std::uint16_t kWordWithoutWholeNumber = 0xFFFF;

const Message kLimitReached{"You have reached your maximun of 75 macros, I really think thats enough !",
                            "Macro limit error", MessageIcon::None};

LimitRecord OwnLimits(const MacroEntry& entry) { return {entry.name, entry.value1, entry.value2}; }

}  // namespace

// A range shows its two values: a timer's as they are, a condition's for
// editing; an aircraft SPECIALR offers its values for editing too.
EntryOffer OfferOf(SdlKind kind, const MacroEntry* entry) {
    EntryOffer offer;
    // With no entry the offer keeps its defaults: condition buttons on, boxes not editable and no
    // limits, so both boxes show "N/A".
    if (!entry) return offer;
    const bool aircraft = kind == SdlKind::Aircraft;
    if (entry->shape == MacroShape::Range) {
        offer.limits = OwnLimits(*entry);
        const bool timer = entry->section == LibrarySection::Timers;
        offer.conditions = !timer;
        // A condition range opens its boxes for editing. A timer yields nullopt, which leaves the
        // boxes as editable as they were.
        offer.limitsEditable = timer ? std::nullopt : std::optional(true);
    } else if (aircraft && entry->shape == MacroShape::SpecialRange) {
        offer.limits = OwnLimits(*entry);
        offer.limitsEditable = true;
    } else if (aircraft && IsMotion(entry->shape)) {
        // An aircraft motion offers no condition buttons and no limits.
        offer.conditions = false;
    }
    return offer;
}

bool IsOffered(SdlKind kind, const MacroEntry& entry) {
    // The aircraft window offers every entry; any other window refuses entries from the Aircraft
    // section.
    return kind == SdlKind::Aircraft || entry.section != LibrarySection::Aircraft;
}

const MacroEntry* OfferedEntry(const MacroLibrary& library, SdlKind kind, const std::string& name) {
    const MacroEntry* entry = library.EntryShown(name);
    return entry && IsOffered(kind, *entry) ? entry : nullptr;
}

const MacroEntry* BuiltEntry(const MacroLibrary& library, SdlKind kind, const std::string& name) {
    return library.EntryBuilt(kind, name);
}

void AddBuildItem(BuildList& list, const std::string& name, bool whenTrue, const std::optional<LimitRecord>& limits) {
    list.items.push_back({name, whenTrue ? "(TRUE)" : "(FALSE)"});
    // Only the upper text decides: limits {"5", "N/A"} keep no record, while {"N/A", "10"} are
    // kept as they read.
    if (limits && limits->upper != kNoLimit) list.limits.push_back({name, limits->lower, limits->upper});
}

// With a capacity of 75, a list of 74 items takes one more and a list of 75 does not.
bool HasRoomFor(std::size_t items) { return items < kBuildListCapacity; }

const Message& LimitReachedMessage() { return kLimitReached; }

std::optional<LimitBox> LimitThatIsNoNumber(const LimitRecord& limits) {
    // Lower is checked first, so when neither box holds a number the lower one is reported.
    for (const LimitBox box : {LimitBox::Lower, LimitBox::Upper}) {
        if (!IsPlainNumberText(TextOf(limits, box))) return box;
    }
    return std::nullopt;
}

const std::string& TextOf(const LimitRecord& limits, LimitBox box) {
    return box == LimitBox::Lower ? limits.lower : limits.upper;
}

const char* LimitName(LimitBox box) { return box == LimitBox::Lower ? "lower" : "upper"; }

const char* LimitLabel(LimitBox box) { return box == LimitBox::Lower ? "Min Value" : "Max Value"; }

bool HasRangeLimits(const MacroEntry& entry, SdlKind kind) {
    return entry.section != LibrarySection::Timers &&
           (entry.shape == MacroShape::Range || (kind == SdlKind::Aircraft && entry.shape == MacroShape::SpecialRange));
}

// The word the build writes, read back: a negative limit is stored as 65535 plus itself.
long BuiltRangeLimit(std::string_view text) {
    double value = LeadingNumber(text);
    const long word = WordOfNumber(ClampToWord(value)).value();
    // Words above 32767 read back as negatives: -1 is stored as 65534, which gives 65534 - 65535 =
    // -1.
    return word > 32767 ? word - 65535 : word;
}

// No whole number builds the word FFFF, which stored SDLs may hold: the
// fraction that does (-0.25, as an SDL reads back) is taken as it is.
bool BuildsOtherwise(std::string_view rangeLimit) {
    // Text that is no number is left for LimitThatIsNoNumber to report, not this check.
    if (!IsPlainNumberText(rangeLimit)) return false;
    double value = LeadingNumber(rangeLimit);
    if (WordOfNumber(ClampToWord(value)).value() == kWordWithoutWholeNumber) return false;
    // The built value is compared with the typed one. "40000" builds as 32767 and differs, while
    // "12.0" builds as 12 and matches.
    return static_cast<double>(BuiltRangeLimit(rangeLimit)) != LeadingNumber(rangeLimit);
}

std::optional<LimitBox> RangeLimitBuiltOtherwise(const LimitRecord& limits) {
    for (const LimitBox box : {LimitBox::Lower, LimitBox::Upper}) {
        if (BuildsOtherwise(TextOf(limits, box))) return box;
    }
    return std::nullopt;
}

std::string BuiltOtherwiseText(const LimitRecord& limits, LimitBox box) {
    const std::string& text = TextOf(limits, box);
    return "the " + std::string(LimitName(box)) + " limit " + std::string(TrimBlanks(text)) + " is built as " +
           std::to_string(BuiltRangeLimit(text)) + " (" + kWholeLimitRule + ")";
}

std::optional<std::string> LimitFault(const MacroEntry& entry, SdlKind kind, const LimitRecord& limits) {
    // The number check applies to every entry. The range check only applies where the build reads
    // a typed range, so a timer's values pass it.
    if (const auto box = LimitThatIsNoNumber(limits)) {
        return "the " + std::string(LimitName(*box)) + " limit \"" + TextOf(limits, *box) + "\" is not a number";
    }
    if (!HasRangeLimits(entry, kind)) return std::nullopt;
    if (const auto box = RangeLimitBuiltOtherwise(limits)) return BuiltOtherwiseText(limits, *box);
    return std::nullopt;
}

}  // namespace quorvel

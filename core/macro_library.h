#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/build_list.h"
#include "core/file_failure.h"

namespace quorvel {

struct AppState;

// The sections of quorvel.cfg, in the order the file keeps them.
enum class LibrarySection { Aircraft, Scenery, Timers };

// What an entry's type says it is, read without regard to case: a condition
// on a range of values ("Range") or on bits ("And"), their special forms that
// test the special variable ("SPECIALR", "SPECIALA"), or a motion of one kind.
// Other is a type nothing builds.
enum class MacroShape {
    Range,
    Mask,
    SpecialRange,
    SpecialMask,
    Elevator,
    Rudder,
    Aileron,
    Flap,
    Spoiler,
    Elevon,
    Ruddervator,
    CustomP,
    CustomB,
    CustomH,
    Wheel,
    Gear,
    Other,
};

// One line of quorvel.cfg. The section and the shape are read from their text
// once, when the entry is made; the type keeps its text as the file spells it.
struct MacroEntry {
    MacroEntry() = default;
    // The section by its name ("AIRCRAFT", "SCENERY" or "TIMERS", in any case;
    // throws std::invalid_argument for any other); the shape from the type.
    MacroEntry(std::string_view sectionName, std::string name, std::string variable, std::string macroType,
               std::string value1, std::string value2);

    LibrarySection section = LibrarySection::Aircraft;
    std::string name;
    std::string variable;
    std::string macroType;
    std::string value1;
    std::string value2;
    MacroShape shape = MacroShape::Other;
    // The type is spelled as the program writes it (TypeText): the editors and
    // the patchers list only such entries.
    bool typeAsWritten = false;

    bool operator==(const MacroEntry&) const = default;
};

// "AIRCRAFT", "SCENERY" or "TIMERS", and the section's header line ("[AIRCRAFT]").
const char* SectionName(LibrarySection section);
std::string SectionHeader(LibrarySection section);
// The shape a type names, whatever its case.
MacroShape ShapeOfType(std::string_view type);
// The type as the program writes it: "Range", "And", "SPECIALR", "SPECIALA",
// a motion's in capitals ("ELEVATOR"); empty for Other.
std::string_view TypeText(MacroShape shape);
// One of the motion kinds, from Elevator to Gear.
bool IsMotion(MacroShape shape);

// The entries of quorvel.cfg: aircraft first, then scenery, then timers.
struct MacroLibrary {
    std::vector<MacroEntry> entries;

    // The first entry of exactly that name (case matters), or nothing.
    const MacroEntry* Find(const std::string& name) const;
    // The entry the windows and the commands show, offer and edit under a
    // name: the last of it, the one a later edit of the name wrote.
    const MacroEntry* EntryShown(const std::string& name) const;
    // The entry a build of that kind makes of a name: the first of it, and for
    // scenery the first outside [AIRCRAFT], as the scenery window offers no
    // aircraft macro.
    const MacroEntry* EntryBuilt(SdlKind kind, const std::string& name) const;
};

inline constexpr const char* kLibraryFileName = "quorvel.cfg";
// The longest field 1 to 4 of an entry line, blanks around it aside, that the
// library reader takes; the editors refuse longer texts before they write one.
inline constexpr std::size_t kLongestEntryField = 76;
inline constexpr const char* kRewriteTempFileName = "XXTEMPXX.txt";

// Trims blanks from both ends of a copy of line; a data line is one that is
// then not empty and does not start with ";". A data line is replaced by its
// trimmed copy; any other line is left as it was.
bool TrimIfDataLine(std::string& line);

std::string ToUpper(std::string text);

// text without the blanks (spaces, not tabs) at its ends. Inline: it runs on
// every field of every line of a large library, which mostly has none.
inline std::string_view TrimBlanks(std::string_view text) {
    if (text.empty() || (text.front() != ' ' && text.back() != ' ')) return text;
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Loads quorvel.cfg from state.programFolder, which the caller sets. A
// missing or malformed library throws FatalError.
void LoadMacroLibrary(AppState& state);
// The same, keeping only the entries of these names (every one of each, in
// library order), so that a build holds no more of a large library than its
// items can find. The whole file is read and checked all the same.
void LoadMacroLibraryEntriesNamed(AppState& state, const std::vector<std::string>& names);

// Rewrites quorvel.cfg: under the first line matching header, newLine (if
// any) is inserted and every later line of that section (up to a header of
// another section, and in later blocks of the same) that begins with key is
// dropped; an entry of the name in another section stays.
// Does not reload. A failure when the file could not be read or replaced;
// the old file is then left whole, unless the failure says the new one is
// in place with its flush unconfirmed.
WriteResult RewriteLibrarySection(const AppState& state, const std::string& header,
                                  const std::optional<std::string>& newLine, const std::string& key);

}  // namespace quorvel

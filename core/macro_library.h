#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvel {

struct FileFailure;

struct AppState;

struct MacroEntry {
    std::string section;  // "AIRCRAFT", "SCENERY" or "TIMERS"
    std::string name;
    std::string variable;
    std::string macroType;
    std::string value1;
    std::string value2;

    bool operator==(const MacroEntry&) const = default;
};

// The entries of quorvel.cfg: aircraft first, then scenery, then timers.
struct MacroLibrary {
    std::vector<MacroEntry> entries;

    // The first entry of exactly that name (case matters), or nothing.
    const MacroEntry* Find(const std::string& name) const;
    // The last entry of exactly that name: the one a later edit of the name
    // wrote, which the build, the editors and the patcher go by.
    const MacroEntry* FindLast(const std::string& name) const;
    // The first entry of that name outside [AIRCRAFT]: the one a scenery
    // build is made of, as the scenery window offers no aircraft macro.
    const MacroEntry* FindFirstOutsideAircraft(const std::string& name) const;
};

inline constexpr const char* kLibraryFileName = "quorvel.cfg";
inline constexpr const char* kRewriteTempFileName = "XXTEMPXX.txt";

// Trims blanks from both ends of a copy of line; a data line is one that is
// then not empty and does not start with ";". A data line is replaced by its
// trimmed copy; any other line is left as it was.
bool IsDataLine(std::string& line);

std::string ToUpper(std::string text);

// text without the blanks (spaces, not tabs) at its ends.
std::string_view TrimBlanks(std::string_view text);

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
// Does not reload. False when the file could not be read or replaced; the
// old file is then left whole, unless failure (when given) says the new one
// is in place with its flush unconfirmed.
bool RewriteLibrarySection(const AppState& state, const std::string& header, const std::optional<std::string>& newLine,
                           const std::string& key, FileFailure* failure = nullptr);

}  // namespace quorvel

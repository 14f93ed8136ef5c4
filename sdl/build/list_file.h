#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/build_list.h"
#include "core/file_failure.h"
#include "core/macro_library.h"
#include "core/messages.h"
#include "sdl/code/assembler.h"

// A build list kept as a text file, one library entry a line:
//
//   ; Beacons and gear for my Cub
//   [AIRCRAFT]
//   Gear Down:TRUE:10:90
//   Flaps Out:FALSE
//   Beacon 1s(Timer)
//   @CODE:51000FF0
//
// where an "@CODE" line holds hand-written code kept from an SDL that was
// read back, its bytes in hexadecimal.
namespace quorvel {

inline constexpr std::string_view kCodeItemName = "@CODE";

inline constexpr const char* kListFileExtension = ".qvlist";

// One line of a list file: the entry's name, its condition and, when the
// line gives them, its two limit texts.
struct ListItem {
    std::string name;
    bool whenFalse = false;
    std::optional<LimitRecord> limits;
    std::size_t line = 0;  // where it stands in its file, from 1
    std::string code{};    // the bytes of an "@CODE" line

    bool operator==(const ListItem&) const = default;
};

// Why a list file or a list cannot be taken; line 0 when no line is at fault.
struct ListProblem {
    std::size_t line = 0;
    std::string text;

    bool operator==(const ListProblem&) const = default;
};

// The bytes of a file the user opens, or why not, its cause in the words a
// message gives the user: it does not exist, is no regular file, is too
// large or cannot be read.
Result<std::string> ReadFileToOpen(const std::filesystem::path& path);

// "[AIRCRAFT]" or "[SCENERY]".
std::string ListHeader(SdlKind kind);

// The lines of a list file for the window of kind: its header, comments and
// blank lines, items of one to four fields. Names are not looked up here.
std::variant<std::vector<ListItem>, ListProblem> ParseListFile(std::string_view text, SdlKind kind);

// Why an item cannot go into the build list of a window of kind: the
// library has no entry of its name, the window does not offer the entry, or
// its limits cannot be built as they read (limitFault says why).
struct ItemRefusal {
    enum class Why { NoEntry, NotOffered, Limits };
    Why why = Why::NoEntry;
    std::size_t item = 0;  // its index among the items
    std::string limitFault{};
};

// The build list that the items make in the window of kind, whether they come
// from a list file or from the command line: every name must be on offer in
// that window, and a range or timer entry without limits takes its own two
// values. The first item refused stops it.
std::variant<BuildList, ItemRefusal> BuildListOfItems(const std::vector<ListItem>& items, SdlKind kind,
                                                      const MacroLibrary& library);

// The same in the words of a list file.
std::variant<BuildList, ListProblem> BuildListOf(const std::vector<ListItem>& items, SdlKind kind,
                                                 const MacroLibrary& library);

// The items of a list file, or what is wrong with it (line 0 when the file
// cannot be read at all); its names are looked up later, by BuildListOf.
std::variant<std::vector<ListItem>, ListProblem> ReadListItems(const std::filesystem::path& path, SdlKind kind);

// Reads a list file into the build list it makes, or says what is wrong
// with it (line 0 when the file cannot be read at all).
std::variant<BuildList, ListProblem> ReadListFileOrProblem(const std::filesystem::path& path, SdlKind kind,
                                                           const MacroLibrary& library);
// The same; on failure the message names the file and the line.
std::variant<BuildList, Message> ReadListFile(const std::filesystem::path& path, SdlKind kind,
                                              const MacroLibrary& library);
// A problem as the command line reports it, in the form editors jump to:
// "FILE:LINE: text", or "FILE: text" when no line is at fault.
std::string ConsoleLineOf(const std::filesystem::path& path, const ListProblem& problem);

// The text of the list file for a build list: a comment, the header, then
// every item with its condition and, where the build reads limits, the two
// numbers it builds with. CR LF line ends.
std::string FormatListFile(const BuildList& list, SdlKind kind, const MacroLibrary& library);

// Whether the build of an item of this entry reads the item's limits, and its condition.
bool BuildReadsLimits(const MacroEntry& entry, SdlKind kind);
bool BuildReadsCondition(const MacroEntry& entry, SdlKind kind);

// A limit text as the number it is built from ("1:2" gives "1", "" gives "0").
std::string LimitNumberText(std::string_view text);

// The title of every message about a list file.
inline constexpr const char* kListFileErrorTitle = "Build List Error";

}  // namespace quorvel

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

// The bytes of a file the user opens, or why not, its cause in the words a
// message gives the user: it does not exist, is no regular file, is too
// large or cannot be read.
Result<std::string> ReadFileToOpen(const std::filesystem::path& path);

// "[AIRCRAFT]" or "[SCENERY]".
std::string ListHeader(SdlKind kind);

// The lines of a list file for the window of kind: its header, comments and
// blank lines, items of one to four fields. Names are not looked up here.
// A failure is a parse failure at the line at fault (line 0 when the file
// holds no header) that names no file.
Result<std::vector<ListItem>> ParseListFile(std::string_view text, SdlKind kind);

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

// The same in the words of a list file: a failure is a parse failure at the
// line of the item refused, and names no file.
Result<BuildList> BuildListOf(const std::vector<ListItem>& items, SdlKind kind, const MacroLibrary& library);

// The items of a list file, or why not: the failure of its reading, or a
// parse failure at the line at fault; its names are looked up later, by
// BuildListOf.
Result<std::vector<ListItem>> ReadListItems(const std::filesystem::path& path, SdlKind kind);

// Reads a list file into the build list it makes, or says why it cannot:
// the failure names the file, and the line at fault when there is one.
Result<BuildList> ReadListFile(const std::filesystem::path& path, SdlKind kind, const MacroLibrary& library);

// The message about a list file that cannot be taken, naming the file and the line.
Message ListFileMessage(const FileFailure& failure);

// A failure of the list file at path as the command line reports it, in the
// form editors jump to: "FILE:LINE: text", or "FILE: text" when no line is at fault.
std::string ConsoleLineOf(const std::filesystem::path& path, const FileFailure& failure);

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

#include "sdl/build/list_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <system_error>

#include "core/encodings.h"
#include "core/text_file.h"
#include "sdl/build/build_items.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Compared with a BuildItem's condition text in FormatListFile.
constexpr std::string_view kFalse = "(FALSE)";
// What editors of other systems put in front of a UTF-8 text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only spaces and tabs count as blank; a line of nothing else gives an empty view, so "  a b\t"
// gives "a b".
std::string_view TrimSpace(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Never returns an empty vector: n colons give n + 1 fields, and empty ones are kept, so "A::B"
// gives "A", "" and "B", and a trailing colon adds an empty last field.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto colon = line.find(':', start);
        // When no colon is left, npos as the length takes the rest of the line.
        fields.push_back(TrimSpace(line.substr(start, colon == std::string_view::npos ? colon : colon - start)));
        if (colon == std::string_view::npos) return fields;
        start = colon + 1;
    }
}

const char* WindowName(SdlKind kind) { return kind == SdlKind::Aircraft ? "aircraft" : "scenery"; }

SdlKind OtherKind(SdlKind kind) { return kind == SdlKind::Aircraft ? SdlKind::Scenery : SdlKind::Aircraft; }

// The whole trimmed line must equal a header in any letter case, so "[aircraft]" matches Aircraft;
// a header with more text after it is treated as an item.
std::optional<SdlKind> KindOfHeader(std::string_view line) {
    const std::string upper = ToUpper(std::string(line));
    for (const SdlKind kind : {SdlKind::Aircraft, SdlKind::Scenery}) {
        if (upper == ListHeader(kind)) return kind;
    }
    return std::nullopt;
}

// -1 marks a character that is not hexadecimal, which ParseCodeItem refuses.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads two digits a byte, either case, so "51000ff0" gives the four bytes 0x51, 0x00, 0x0F and
// 0xF0; an empty or odd-length text is refused before any byte is read.
std::variant<ListItem, std::string> ParseCodeItem(std::string_view hex, std::size_t lineNumber) {
    ListItem item{std::string(kCodeItemName), false, std::nullopt, lineNumber};
    hex = TrimSpace(hex);
    if (hex.empty() || hex.size() % 2 != 0) return std::string("@CODE needs its bytes as pairs of hexadecimal digits");
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::string("@CODE needs its bytes as pairs of hexadecimal digits");
        // For '5' and '1', 5 << 4 | 1 gives 0x51.
        item.code += static_cast<char>(high << 4 | low);
    }
    return item;
}

// Upper-case digits, two a byte, the form ParseCodeItem reads back.
std::string HexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char byte : bytes) {
        // Without the unsigned cast a byte of 0x80 or more would be negative and index outside
        // kDigits.
        const auto value = static_cast<unsigned char>(byte);
        hex += kDigits[value >> 4];
        hex += kDigits[value & 0xF];
    }
    return hex;
}

// "@CODE:" is tested first and with its exact case, so its hex is never split into fields. A line
// of one field is a TRUE item with no limits; "Gear Down:TRUE:10:90" gives the name "Gear Down",
// whenFalse false and the limit texts "10" and "90", which are kept as text and not checked here.
std::variant<ListItem, std::string> ParseItem(std::string_view line, std::size_t lineNumber) {
    const std::string codePrefix = std::string(kCodeItemName) + ":";
    if (line.starts_with(codePrefix)) return ParseCodeItem(line.substr(codePrefix.size()), lineNumber);
    const auto fields = SplitFields(line);
    if (fields.size() == 3) return std::string("give both limits, LOWER:UPPER, or none");
    if (fields.size() > 4) return std::string("too many fields: NAME, TRUE or FALSE, LOWER and UPPER at most");
    ListItem item{std::string(fields[0]), false, std::nullopt, lineNumber};
    if (item.name.empty()) return std::string("no entry name before the first \":\"");
    if (fields.size() > 1) {
        // The condition is matched in any case, while the message quotes it as written.
        const std::string condition = ToUpper(std::string(fields[1]));
        if (condition != "TRUE" && condition != "FALSE") {
            return "the condition \"" + std::string(fields[1]) + "\" is neither TRUE nor FALSE";
        }
        item.whenFalse = condition == "FALSE";
    }
    if (fields.size() == 4) item.limits = LimitRecord{item.name, std::string(fields[2]), std::string(fields[3])};
    return item;
}

}  // namespace

// The error_code overloads keep the filesystem calls from throwing. When status fails, exists is
// false and its error code is reported, otherwise ENOENT.
Result<std::string> ReadFileToOpen(const fs::path& path) {
    const auto refused = [&](int error, std::string cause) {
        return FileFailure{path, FileOperation::Read, error, std::move(cause)};
    };
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return refused(error ? error.value() : ENOENT, "the file does not exist");
    if (!fs::is_regular_file(status)) return refused(0, "it is not a regular file");
    // A failing file_size does not refuse the file; only a known size over the limit does,
    // reported in MB by the shift of 20.
    if (const auto size = fs::file_size(path, error); !error && size > kMaxReadableFileSize) {
        return refused(EFBIG, "the file is larger than " + std::to_string(kMaxReadableFileSize >> 20) + " MB");
    }
    auto bytes = ReadWholeFile(path);
    if (!bytes) return refused(bytes.failure().error, "the file cannot be read");
    return bytes;
}

std::string ListHeader(SdlKind kind) { return kind == SdlKind::Aircraft ? "[AIRCRAFT]" : "[SCENERY]"; }

// Every line is counted, blank and comment lines too, so line numbers match an editor's. After the
// first problem the rest of the lines are counted and ignored, and that problem is returned.
Result<std::vector<ListItem>> ParseListFile(std::string_view text, SdlKind kind) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<ListItem> items;
    std::optional<FileFailure> problem;
    bool headerSeen = false;
    std::size_t lineNumber = 0;
    ForEachLine(text, [&](std::string_view rawLine) {
        ++lineNumber;
        if (problem) return;
        auto refuse = [&](std::string why) { problem = ParseFailureAtLine(lineNumber, std::move(why)); };
        // Tested before trimming, so a NUL anywhere in the line is caught.
        if (rawLine.find('\0') != std::string_view::npos) return refuse("it holds a NUL byte: this is not a text file");
        const std::string_view line = TrimSpace(rawLine);
        if (line.empty() || line.front() == ';') return;
        const auto header = KindOfHeader(line);
        if (!headerSeen) {
            // Comparing the optional with the other kind is false for nullopt, so a non-header
            // line falls through to the next test.
            if (header == OtherKind(kind)) {
                return refuse("the list is for the " + std::string(WindowName(*header)) + " build window");
            }
            if (!header) return refuse("the list must begin with the line " + ListHeader(kind));
            // The header must be the first line that is neither blank nor a comment; it makes no
            // item.
            headerSeen = true;
            return;
        }
        if (header) return refuse("a second header: a list file holds one list");
        // Tested before parsing, so only a line that would add an item past kBuildListCapacity is
        // refused, at its own line.
        if (items.size() == kBuildListCapacity) {
            return refuse("more than 75 items: a build list holds at most 75");
        }
        auto item = ParseItem(line, lineNumber);
        if (auto* why = std::get_if<std::string>(&item)) return refuse(std::move(*why));
        items.push_back(std::move(std::get<ListItem>(item)));
    });
    if (problem) return *problem;
    if (!headerSeen) return ParseFailureAtLine(0, "the file holds no " + ListHeader(kind) + " line");
    return items;
}

// Code items go in unchecked, always with the condition "(TRUE)". Other items are looked up with
// EntryShown and must be offered in the window.
std::variant<BuildList, ItemRefusal> BuildListOfItems(const std::vector<ListItem>& items, SdlKind kind,
                                                      const MacroLibrary& library) {
    BuildList list;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const ListItem& item = items[index];
        if (!item.code.empty()) {
            list.items.push_back({item.name, "(TRUE)", item.code});
            continue;
        }
        const MacroEntry* entry = library.EntryShown(item.name);
        if (!entry) return ItemRefusal{ItemRefusal::Why::NoEntry, index};
        if (!IsOffered(kind, *entry)) return ItemRefusal{ItemRefusal::Why::NotOffered, index};
        // Limits on the line win over the entry's own offered limits.
        const auto limits = item.limits ? item.limits : OfferOf(kind, entry).limits;
        // Limits are checked by LimitFault only when present and their upper text is not kNoLimit;
        // the item is then added with them as they stand.
        if (limits && limits->upper != kNoLimit) {
            if (auto fault = LimitFault(*entry, kind, *limits)) {
                return ItemRefusal{ItemRefusal::Why::Limits, index, std::move(*fault)};
            }
        }
        AddBuildItem(list, item.name, !item.whenFalse, limits);
    }
    return list;
}

// Maps the refused item's index back to its line in the file; NoEntry and NotOffered share one
// message.
Result<BuildList> BuildListOf(const std::vector<ListItem>& items, SdlKind kind, const MacroLibrary& library) {
    auto list = BuildListOfItems(items, kind, library);
    auto* refusal = std::get_if<ItemRefusal>(&list);
    if (!refusal) return std::get<BuildList>(std::move(list));
    const ListItem& item = items[refusal->item];
    if (refusal->why == ItemRefusal::Why::Limits) return ParseFailureAtLine(item.line, std::move(refusal->limitFault));
    return ParseFailureAtLine(item.line, "the " + std::string(WindowName(kind)) +
                                             " build window offers no macro named \"" + EchoedName(item.name) + "\"");
}

// A read failure is returned as ReadFileToOpen made it; only a parse failure gets the path added
// by NamingFile.
Result<std::vector<ListItem>> ReadListItems(const fs::path& path, SdlKind kind) {
    const auto bytes = ReadFileToOpen(path);
    if (!bytes) return bytes.failure();
    auto items = ParseListFile(*bytes, kind);
    if (!items) return NamingFile(path, items.failure());
    return items;
}

Result<BuildList> ReadListFile(const fs::path& path, SdlKind kind, const MacroLibrary& library) {
    auto items = ReadListItems(path, kind);
    if (!items) return items.failure();
    auto list = BuildListOf(*items, kind, library);
    if (!list) return NamingFile(path, list.failure());
    return list;
}

Message ListFileMessage(const FileFailure& failure) {
    const std::string file = platform::TextOfPath(failure.file);
    if (failure.line == 0) {
        return {"The build list " + file + " cannot be opened.\n" + failure.cause, kListFileErrorTitle,
                MessageIcon::Error};
    }
    return {"The build list " + file + " has an error on line " + std::to_string(failure.line) + ".\n" + failure.cause,
            kListFileErrorTitle, MessageIcon::Error};
}

std::string ConsoleLineOf(const fs::path& path, const FileFailure& failure) {
    return FailureLine(NamingFile(path, failure));
}

// A timer's build never reads the condition; Range and Mask entries always do, and the special
// shapes do only in the aircraft window.
bool BuildReadsCondition(const MacroEntry& entry, SdlKind kind) {
    const bool aircraft = kind == SdlKind::Aircraft;
    const bool special = entry.shape == MacroShape::SpecialRange || entry.shape == MacroShape::SpecialMask;
    return entry.section != LibrarySection::Timers &&
           (entry.shape == MacroShape::Range || entry.shape == MacroShape::Mask || (aircraft && special));
}

// Timers, Range entries and, for aircraft only, SpecialRange entries build with their limits.
bool BuildReadsLimits(const MacroEntry& entry, SdlKind kind) {
    return entry.section == LibrarySection::Timers || entry.shape == MacroShape::Range ||
           (kind == SdlKind::Aircraft && entry.shape == MacroShape::SpecialRange);
}

// Zero is tested first so that -0 is written as "0" and not "-0". The 400 chars leave room for the
// largest double in fixed notation, about 309 digits, and 2.5 gives "2.5".
std::string LimitNumberText(std::string_view text) {
    const double value = LeadingNumber(text);
    if (value == 0) return "0";  // also -0
    std::array<char, 400> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    return {digits.data(), result.ptr};
}

std::string FormatListFile(const BuildList& list, SdlKind kind, const MacroLibrary& library) {
    // The first line is a comment, which ParseListFile skips before the header.
    std::string text = "; Quorvel build list: one macro a line, NAME:TRUE or FALSE[:LOWER:UPPER]\r\n";
    text += ListHeader(kind) + "\r\n";
    for (const BuildItem& item : list.items) {
        if (item.IsCode()) {
            // A code item is written as "@CODE:" and its bytes in hex, which ParseItem reads back.
            text += std::string(kCodeItemName) + ":" + HexOf(item.code) + "\r\n";
            continue;
        }
        const MacroEntry* entry = BuiltEntry(library, kind, item.name);
        // A timer or an animation builds the same either way: it is written as TRUE, as the SDL reader reads it.
        const bool whenFalse = item.condition == kFalse && entry && BuildReadsCondition(*entry, kind);
        text += item.name + (whenFalse ? ":FALSE" : ":TRUE");
        if (entry && BuildReadsLimits(*entry, kind)) {
            // The assembler takes the limits added last for every item of the name; none means 0 and 0.
            const LimitRecord* limits = list.LastLimitsFor(item.name);
            // A range limit as the whole number it is built as, so the list reads back.
            const auto number = [&](const std::string& limit) {
                const std::string text = LimitNumberText(limit);
                return HasRangeLimits(*entry, kind) && BuildsOtherwise(text) ? std::to_string(BuiltRangeLimit(text))
                                                                             : text;
            };
            // A missing record gives "0" for both limits, as the build treats it.
            text += ":" + number(limits ? limits->lower : "0");
            text += ":" + number(limits ? limits->upper : "0");
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace quorvel

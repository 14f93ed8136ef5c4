#include "core/macro_library.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/app_state.h"
#include "core/byte_finder.h"
#include "core/byte_order_mark.h"
#include "core/fatal_error.h"
#include "core/name_set.h"
#include "core/text_file.h"

namespace quorvel {
namespace {

constexpr std::array<const char*, 3> kSections = {"AIRCRAFT", "SCENERY", "TIMERS"};
// Each shape's type as the program writes it, in the order of MacroShape.
constexpr std::array<std::string_view, 16> kTypeTexts = {
    "Range",   "And",    "SPECIALR",    "SPECIALA", "ELEVATOR", "RUDDER",  "AILERON", "FLAP",
    "SPOILER", "ELEVON", "RUDDERVATOR", "CUSTOMP",  "CUSTOMB",  "CUSTOMH", "WHEEL",   "GEAR"};

[[noreturn]] void FailNotFound(const std::filesystem::path& file, const std::string& cause) {
    throw FatalError(
        {"quorvel.cfg File not Found\n" + platform::TextOfPath(file) + ": " + cause, "File Error", MessageIcon::Error});
}

// "quorvel.cfg File not Found" only when it is not there; any other cause names the file first.
[[noreturn]] void FailUnreadable(const FileFailure& failure) {
    throw FatalError({FailureText("quorvel.cfg File not Found", failure), "File Error", MessageIcon::Error});
}

[[noreturn]] void FailFormat(MessageIcon icon, const std::filesystem::path& file, const std::string& what) {
    throw FatalError(
        {"quorvel.cfg File Format Incorrect\n" + platform::TextOfPath(file) + ": " + what, "File Error", icon});
}

bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

std::string AtLine(std::size_t number) { return "line " + std::to_string(number) + ": "; }

// The index into kSections of a header line ("[AIRCRAFT]" exactly), or -1.
int SectionOfHeader(std::string_view line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return -1;
    const std::string_view name = line.substr(1, line.size() - 2);
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        if (name == kSections[i]) return static_cast<int>(i);
    }
    return -1;
}

// The five fields of a data line, split at its colons; false unless it has
// exactly four. Run on every line of a large library, so the colons are
// found sixteen bytes at a time.
bool SplitFields(std::string_view line, std::array<std::string_view, 5>& fields) {
    std::size_t field = 0;
    std::size_t start = 0;
    const bool atMostFour = ByteFinder<':'>(line).ForEach([&](std::size_t colon) {
        if (field + 1 == fields.size()) return false;
        fields[field++] = std::string_view(line.data() + start, colon - start);
        start = colon + 1;
        return true;
    });
    if (!atMostFour || field + 1 != fields.size()) return false;
    fields.back() = std::string_view(line.data() + start, line.size() - start);
    return true;
}

// Gathers the entries of the library's lines in one pass, in the order the
// file gives them; a section whose header comes again goes on where it
// stopped, so every entry is kept, and the sections come out in their fixed
// order. With names, only the entries of those names are kept, but every
// line is checked all the same. A fault is reported with its line number.
class LibraryReader {
public:
    LibraryReader(const std::vector<std::string>* onlyNamed, std::filesystem::path file) : file_(std::move(file)) {
        if (onlyNamed) wanted_.emplace(*onlyNamed);
    }

    void Reserve(std::size_t entries) { library_.entries.reserve(entries); }

    // Throws the format error.
    void Line(std::string_view line) {
        ++number_;
        const std::string_view data = TrimBlanks(number_ == 1 ? WithoutByteOrderMark(line) : line);
        if (data.empty() || data.front() == ';') return;
        const int header = data.front() == '[' ? SectionOfHeader(data) : -1;
        if (current_ < 0 && header < 0) FailBeforeSection();
        if (header >= 0) {
            Enter(header);
            return;
        }
        std::array<std::string_view, 5> fields;
        if (!SplitFields(data, fields)) FailFieldCount(data);
        for (std::size_t i = 0; i + 1 < fields.size(); ++i) fields[i] = TrimBlanks(fields[i]);
        // No field of a line this short can be too long.
        if (data.size() > kLongestEntryField && overlong_.empty()) NoteOverlongField(fields);
        if (wanted_ && !wanted_->Contains(fields[0])) return;
        library_.entries.emplace_back(kSections[Index(current_)], std::string(fields[0]), std::string(fields[1]),
                                      std::string(fields[2]), std::string(fields[3]), std::string(fields[4]));
    }

    // Throws the format error for a file without a section, the not-found
    // error for a field too long.
    MacroLibrary Finish() {
        if (current_ < 0)
            FailFormat(MessageIcon::Error, file_, "no data line: the file needs at least a section header");
        if (!overlong_.empty()) FailNotFound(file_, overlong_);
        if (outOfOrder_) {
            std::stable_sort(library_.entries.begin(), library_.entries.end(),
                             [](const MacroEntry& a, const MacroEntry& b) { return RankOf(a) < RankOf(b); });
        }
        return std::move(library_);
    }

private:
    static std::size_t Index(int section) { return static_cast<std::size_t>(section); }

    static int RankOf(const MacroEntry& entry) { return static_cast<int>(entry.section); }

    // The faults of a line, kept out of Line, which runs for every line of a large library.
    [[noreturn, gnu::cold, gnu::noinline]] void FailBeforeSection() const {
        FailFormat(MessageIcon::Error, file_,
                   AtLine(number_) + "the first data line must be [AIRCRAFT], [SCENERY] or [TIMERS]");
    }

    [[noreturn, gnu::cold, gnu::noinline]] void FailFieldCount(std::string_view data) const {
        FailFormat(current_ == 0 ? MessageIcon::None : MessageIcon::Error, file_,
                   AtLine(number_) + "an entry line needs exactly 4 colons, this one has " +
                       std::to_string(std::count(data.begin(), data.end(), ':')));
    }

    [[gnu::noinline]] void NoteOverlongField(const std::array<std::string_view, 5>& fields) {
        for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
            if (fields[i].size() > kLongestEntryField) {
                overlong_ = AtLine(number_) + "field " + std::to_string(i + 1) + " is " +
                            std::to_string(fields[i].size()) + " characters long, more than " +
                            std::to_string(kLongestEntryField);
                return;
            }
        }
    }

    void Enter(int section) {
        outOfOrder_ = outOfOrder_ || section < last_;
        last_ = std::max(last_, section);
        current_ = section;
    }

    std::filesystem::path file_;
    std::size_t number_ = 0;
    std::optional<NameSet> wanted_;
    int current_ = -1;
    int last_ = -1;
    bool outOfOrder_ = false;
    // The first field too long, reported once every line has been checked.
    std::string overlong_;
    MacroLibrary library_;
};

// The library is read from the program folder the caller set; without one
// there is nothing to read.
void CheckProgramFolder(const AppState& state) {
    if (state.programFolder.empty()) FailNotFound(kLibraryFileName, "the program folder is not known");
}

}  // namespace

MacroEntry::MacroEntry(std::string_view sectionName, std::string name, std::string variable, std::string macroType,
                       std::string value1, std::string value2)
    : name(std::move(name)),
      variable(std::move(variable)),
      macroType(std::move(macroType)),
      value1(std::move(value1)),
      value2(std::move(value2)),
      shape(ShapeOfType(this->macroType)),
      typeAsWritten(shape != MacroShape::Other && this->macroType == TypeText(shape)) {
    const auto named =
        std::ranges::find_if(kSections, [&](std::string_view known) { return SameLetters(known, sectionName); });
    if (named == kSections.end()) throw std::invalid_argument("no library section " + std::string(sectionName));
    section = static_cast<LibrarySection>(named - kSections.begin());
}

const char* SectionName(LibrarySection section) { return kSections[static_cast<std::size_t>(section)]; }

std::string SectionHeader(LibrarySection section) { return "[" + std::string(SectionName(section)) + "]"; }

MacroShape ShapeOfType(std::string_view type) {
    for (std::size_t i = 0; i < kTypeTexts.size(); ++i) {
        if (SameLetters(type, kTypeTexts[i])) return static_cast<MacroShape>(i);
    }
    return MacroShape::Other;
}

std::string_view TypeText(MacroShape shape) {
    return shape == MacroShape::Other ? std::string_view() : kTypeTexts[static_cast<std::size_t>(shape)];
}

bool IsMotion(MacroShape shape) { return shape >= MacroShape::Elevator && shape <= MacroShape::Gear; }

const MacroEntry* MacroLibrary::Find(const std::string& name) const {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const MacroEntry& e) { return e.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

const MacroEntry* MacroLibrary::EntryShown(const std::string& name) const {
    const auto found =
        std::find_if(entries.rbegin(), entries.rend(), [&](const MacroEntry& e) { return e.name == name; });
    return found == entries.rend() ? nullptr : &*found;
}

const MacroEntry* MacroLibrary::EntryBuilt(SdlKind kind, const std::string& name) const {
    const MacroEntry* first = Find(name);
    if (kind == SdlKind::Aircraft || !first || first->section != LibrarySection::Aircraft) return first;
    // Every entry of the name lies between the first and the last of it.
    const MacroEntry* last = EntryShown(name);
    for (const MacroEntry* entry = first + 1; entry <= last; ++entry) {
        if (entry->name == name && entry->section != LibrarySection::Aircraft) return entry;
    }
    return nullptr;
}

bool TrimIfDataLine(std::string& line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';') return false;
    line = std::string(trimmed);
    return true;
}

std::string ToUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void LoadMacroLibrary(AppState& state) {
    CheckProgramFolder(state);
    const auto file = state.FileInProgramFolder(kLibraryFileName);
    const auto content = ReadWholeFile(file);
    if (!content) FailUnreadable(content.failure());
    LibraryReader reader(nullptr, file);
    const auto lineEnds = [&](char end) {
        return static_cast<std::size_t>(std::count(content->begin(), content->end(), end));
    };
    reader.Reserve(std::max(lineEnds('\n'), lineEnds('\r')) + 1);
    ForEachLine(*content, [&](std::string_view line) { reader.Line(line); });
    state.library = reader.Finish();
}

void LoadMacroLibraryEntriesNamed(AppState& state, const std::vector<std::string>& names) {
    CheckProgramFolder(state);
    const auto file = state.FileInProgramFolder(kLibraryFileName);
    LibraryReader reader(&names, file);
    reader.Reserve(names.size());
    const auto read = ForEachLineOfFile(file, [&](std::string_view line) { reader.Line(line); });
    if (!read) FailUnreadable(read.failure());
    state.library = reader.Finish();
}

WriteResult RewriteLibrarySection(const AppState& state, const std::string& header,
                                  const std::optional<std::string>& newLine, const std::string& key) {
    const auto libraryPath = state.FileInProgramFolder(kLibraryFileName);
    const FileLock lock(libraryPath);
    auto lines = ReadTextLines(libraryPath);
    if (!lines) return lines.failure();
    // A mark before the first line stays there, out of the way of the header search.
    const bool marked = !lines->empty() && lines->front().starts_with(kByteOrderMark);
    if (marked) lines->front().erase(0, kByteOrderMark.size());

    const std::string upperHeader = ToUpper(header);
    std::vector<std::string> written;
    std::size_t i = 0;
    for (; i < lines->size(); ++i) {
        std::string line = (*lines)[i];
        const bool isData = TrimIfDataLine(line);
        written.push_back(line);
        if (isData && ToUpper(line) == upperHeader) {
            ++i;
            if (newLine) written.push_back(*newLine);
            break;
        }
    }
    // The key is tested in the header's own section only: a header of another
    // section ends it, a later block of the same section goes on with it.
    bool inSection = true;
    for (; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        std::string upper = ToUpper(line);
        if (TrimIfDataLine(upper) && SectionOfHeader(upper) >= 0) inSection = upper == upperHeader;
        const auto text = line.find_first_not_of(' ');
        const bool holdsKey =
            inSection && !key.empty() && text != std::string::npos && line.compare(text, key.size(), key) == 0;
        if (!holdsKey) written.push_back(line);
    }
    if (marked) written.front().insert(0, kByteOrderMark);
    return RewriteTextFile(libraryPath, state.FileInProgramFolder(kRewriteTempFileName), written);
}

}  // namespace quorvel

#include "core/macro_library.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "core/app_state.h"
#include "core/fatal_error.h"
#include "core/text_file.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxFieldLength = 76;
constexpr std::array<const char*, 3> kSections = {"AIRCRAFT", "SCENERY", "TIMERS"};

[[noreturn]] void FailNotFound(const std::filesystem::path& file, const std::string& cause) {
    throw FatalError({"quorvel.cfg File not Found\n" + file.string() + ": " + cause, "File Error", MessageIcon::Error});
}

[[noreturn]] void FailFormat(MessageIcon icon, const std::filesystem::path& file, const std::string& what) {
    throw FatalError({"quorvel.cfg File Format Incorrect\n" + file.string() + ": " + what, "File Error", icon});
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

// A data line of the library and its line number in the file, counted from 1.
struct NumberedLine {
    std::string_view text;
    std::size_t number = 0;
};

MacroEntry SplitEntry(const NumberedLine& line, const char* section, const std::filesystem::path& file) {
    MacroEntry entry;
    entry.section = section;
    std::array<std::string*, 4> fields = {&entry.name, &entry.variable, &entry.macroType, &entry.value1};
    std::size_t start = 0;
    int number = 1;
    for (std::string* field : fields) {
        const std::size_t colon = line.text.find(':', start);
        const std::string_view text = TrimBlanks(line.text.substr(start, colon - start));
        if (text.size() > kMaxFieldLength) {
            FailNotFound(file, AtLine(line.number) + "field " + std::to_string(number) + " is " +
                                   std::to_string(text.size()) + " characters long, more than " +
                                   std::to_string(kMaxFieldLength));
        }
        field->assign(text);
        start = colon + 1;
        ++number;
    }
    entry.value2.assign(line.text.substr(start));
    return entry;
}

// The data lines of the library by section, read in one pass over the
// file's text (the views point into it). A section whose header comes again
// goes on where it stopped, so its entries stay in file order. Throws the
// format error.
std::array<std::vector<NumberedLine>, kSections.size()> SectionLines(std::string_view text,
                                                                     const std::filesystem::path& file) {
    std::array<std::vector<NumberedLine>, kSections.size()> sectionLines;
    int current = -1;
    std::size_t number = 0;
    ForEachLine(text, [&](std::string_view line) {
        ++number;
        const std::string_view data = TrimBlanks(line);
        if (data.empty() || data.front() == ';') return;
        const int header = SectionOfHeader(data);
        if (current < 0 && header < 0) {
            FailFormat(MessageIcon::Error, file,
                       AtLine(number) + "the first data line must be [AIRCRAFT], [SCENERY] or [TIMERS]");
        }
        if (header >= 0) {
            current = header;
            return;
        }
        const auto colons = std::count(data.begin(), data.end(), ':');
        if (colons != 4) {
            FailFormat(current == 0 ? MessageIcon::None : MessageIcon::Error, file,
                       AtLine(number) + "an entry line needs exactly 4 colons, this one has " + std::to_string(colons));
        }
        sectionLines[static_cast<std::size_t>(current)].push_back({data, number});
    });
    if (current < 0) FailFormat(MessageIcon::Error, file, "no data line: the file needs at least a section header");
    return sectionLines;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

const MacroEntry* MacroLibrary::Find(const std::string& name) const {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const MacroEntry& e) { return e.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

bool IsDataLine(std::string& line) {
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
    ResetSettingsToDefaults(state.settings);
    state.pathPromptPending = false;
    std::error_code error;
    state.programFolder = std::filesystem::current_path(error);
    if (error) FailNotFound(kLibraryFileName, "the current folder is gone (" + error.message() + ")");

    const auto file = state.FileInProgramFolder(kLibraryFileName);
    FileFailure failure;
    const auto content = ReadWholeFile(file, &failure);
    if (!content) FailNotFound(file, failure.cause);
    const auto sectionLines = SectionLines(*content, file);

    MacroLibrary library;
    std::size_t count = 0;
    for (const auto& lines : sectionLines) count += lines.size();
    library.entries.reserve(count);
    for (std::size_t s = 0; s < kSections.size(); ++s) {
        for (const auto& line : sectionLines[s]) library.entries.push_back(SplitEntry(line, kSections[s], file));
    }
    state.library = std::move(library);
}

bool RewriteLibrarySection(const AppState& state, const std::string& header, const std::optional<std::string>& newLine,
                           const std::string& key) {
    const auto libraryPath = state.FileInProgramFolder(kLibraryFileName);
    const FileLock lock(libraryPath);
    const auto lines = ReadTextLines(libraryPath);
    if (!lines) return false;

    const std::string upperHeader = ToUpper(header);
    std::vector<std::string> written;
    std::size_t i = 0;
    for (; i < lines->size(); ++i) {
        std::string line = (*lines)[i];
        const bool isData = IsDataLine(line);
        written.push_back(line);
        if (isData && ToUpper(line) == upperHeader) {
            ++i;
            if (newLine) written.push_back(*newLine);
            break;
        }
    }
    for (; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        const auto text = line.find_first_not_of(' ');
        const bool holdsKey = !key.empty() && text != std::string::npos && line.compare(text, key.size(), key) == 0;
        if (!holdsKey) written.push_back(line);
    }
    return RewriteTextFile(libraryPath, state.FileInProgramFolder(kRewriteTempFileName), written);
}

}  // namespace quorvel

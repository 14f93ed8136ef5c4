#include "core/macro_library.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "core/app_state.h"
#include "core/fatal_error.h"
#include "core/text_file.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxFieldLength = 76;
constexpr std::array<const char*, 3> kSections = {"AIRCRAFT", "SCENERY", "TIMERS"};

[[noreturn]] void FailNotFound() { throw FatalError({"quorvel.cfg File not Found", "File Error", MessageIcon::Error}); }

[[noreturn]] void FailFormat(MessageIcon icon) {
    throw FatalError({"quorvel.cfg File Format Incorrect", "File Error", icon});
}

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The index into kSections of a header line ("[AIRCRAFT]" exactly), or -1.
int SectionOfHeader(const std::string& line) {
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        if (line == std::string("[") + kSections[i] + "]") return static_cast<int>(i);
    }
    return -1;
}

MacroEntry SplitEntry(const std::string& line, const char* section) {
    MacroEntry entry;
    entry.section = section;
    std::array<std::string*, 4> fields = {&entry.name, &entry.variable, &entry.macroType, &entry.value1};
    std::size_t start = 0;
    for (std::string* field : fields) {
        const std::size_t colon = line.find(':', start);
        *field = TrimBlanks(line.substr(start, colon - start));
        if (field->size() > kMaxFieldLength) FailNotFound();
        start = colon + 1;
    }
    entry.value2 = line.substr(start);
    return entry;
}

}  // namespace

const MacroEntry* MacroLibrary::Find(const std::string& name) const {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const MacroEntry& e) { return e.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

bool IsDataLine(std::string& line) {
    std::string trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';') return false;
    line = std::move(trimmed);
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
    if (error) FailNotFound();

    const auto lines = ReadTextLines(state.FileInProgramFolder(kLibraryFileName));
    if (!lines) FailNotFound();
    std::vector<std::string> dataLines;
    for (std::string line : *lines) {
        if (IsDataLine(line)) dataLines.push_back(std::move(line));
    }
    if (dataLines.empty()) FailFormat(MessageIcon::Error);
    int current = SectionOfHeader(dataLines.front());
    if (current < 0) FailFormat(MessageIcon::Error);

    std::array<std::vector<std::string>, kSections.size()> sectionLines;
    for (std::size_t i = 1; i < dataLines.size(); ++i) {
        const std::string& line = dataLines[i];
        const int header = SectionOfHeader(line);
        if (header >= 0 && header != current) {
            current = header;
            sectionLines[static_cast<std::size_t>(current)].clear();
            continue;
        }
        if (std::count(line.begin(), line.end(), ':') != 4) {
            FailFormat(current == 0 ? MessageIcon::None : MessageIcon::Error);
        }
        sectionLines[static_cast<std::size_t>(current)].push_back(line);
    }

    MacroLibrary library;
    for (std::size_t s = 0; s < kSections.size(); ++s) {
        for (const auto& line : sectionLines[s]) library.entries.push_back(SplitEntry(line, kSections[s]));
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

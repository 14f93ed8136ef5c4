/*
 * Reads and rewrites the motions data file in a program folder, one record per line with every
 * field ending in a colon. Each change reads all lines under a FileLock, drops those beginning
 * with the key, optionally appends the new record and hands the whole list to RewriteTextFile
 * along with a temporary file in the same folder. FindMotionRecord searches from the end, so the
 * record StoreMotionRecord appended last is the one found, and MotionRecordField splits that line
 * back into numbered fields.
 */
#include "motions/motion_file.h"

#include <algorithm>

#include "core/date_time.h"
#include "core/text_file.h"

namespace quorvel {
namespace {

std::filesystem::path MotionFile(const std::filesystem::path& programFolder) { return programFolder / kMotionFileName; }

std::filesystem::path TemporaryFile(const std::filesystem::path& programFolder) {
    return programFolder / kMotionTemporaryFileName;
}

std::string CreatedLine() { return ";Motions Data File created  " + CurrentDateAndTime(); }

// Eleven lines: the created line with the current date and time, bare ";" lines, two rules of ";"
// plus 55 "#", a description and three lines of two blanks; StoreMotionRecord starts an absent
// file with them.
std::vector<std::string> HeaderLines() {
    const std::string rule = ";" + std::string(55, '#');
    return {CreatedLine(), ";",  ";",  ";",  rule, ";This is the motions data file for special animations",
            ";",           rule, "  ", "  ", "  "};
}

// Case-sensitive prefix test; a key longer than the line never matches, since substr then yields
// the whole shorter line.
bool BeginsWith(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

// Kept lines stay in their file order, so a rewrite only moves the record that is stored again.
std::vector<std::string> LinesWithout(const std::vector<std::string>& lines, std::string_view key) {
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [key](const std::string& line) { return !BeginsWith(line, key); });
    return kept;
}

WriteResult Rewrite(const std::filesystem::path& programFolder, const std::vector<std::string>& lines) {
    return RewriteTextFile(MotionFile(programFolder), TemporaryFile(programFolder), lines);
}

}  // namespace

// The last field also gets a colon, so a full record of 18 fields has 18 colons and
// MotionRecordFieldCount gives 18 for it.
std::string MotionRecord::Line() const {
    std::string line;
    for (const auto& field : fields) {
        line += field;
        line += ':';
    }
    return line;
}

Result<std::vector<std::string>> ReadMotionFile(const std::filesystem::path& programFolder) {
    return ReadTextLines(MotionFile(programFolder));
}

FatalError MotionFileMissingError() {
    return FatalError({"Unable to find motions.dat file", "File Error", MessageIcon::Error});
}

WriteResult WriteMotionFileHeader(const std::filesystem::path& programFolder) {
    return Rewrite(programFolder, HeaderLines());
}

WriteResult StoreMotionRecord(const std::filesystem::path& programFolder, std::string_view key,
                              const std::string& recordLine) {
    // The lock covers both the read and the rewrite, so the lines kept are those of the file being
    // replaced.
    const FileLock lock(MotionFile(programFolder));
    std::vector<std::string> lines;
    std::error_code error;
    // exists reports through error instead of throwing; false with error set means the check
    // failed, not that the file is absent.
    if (std::filesystem::exists(MotionFile(programFolder), error)) {
        auto current = ReadTextLines(MotionFile(programFolder));
        if (!current) return current.failure();
        lines = LinesWithout(*current, key);
    } else {
        if (error) return FailureOfError(MotionFile(programFolder), FileOperation::Read, error.value());
        lines = HeaderLines();
    }
    // Appended after the kept lines, so the stored record ends the file.
    lines.push_back(recordLine);
    return Rewrite(programFolder, lines);
}

WriteResult RemoveMotionRecords(const std::filesystem::path& programFolder, std::string_view key) {
    const FileLock lock(MotionFile(programFolder));
    const auto current = ReadTextLines(MotionFile(programFolder));
    // Only a read failure that says the file is missing becomes the thrown fatal error; any other
    // failure is returned.
    if (!current && current.failure().missing()) throw MotionFileMissingError();
    if (!current) return current.failure();
    return Rewrite(programFolder, LinesWithout(*current, key));
}

std::optional<std::string> FindMotionRecord(const std::vector<std::string>& lines, std::string_view key) {
    // Searching from the back returns the last match: of two lines beginning "Ail:", the later
    // one.
    const auto found =
        std::find_if(lines.rbegin(), lines.rend(), [key](const std::string& line) { return BeginsWith(line, key); });
    if (found == lines.rend()) return std::nullopt;
    return *found;
}

std::optional<std::string> FindMotionRecord(const std::filesystem::path& programFolder, std::string_view key) {
    const auto lines = ReadMotionFile(programFolder);
    if (!lines) return std::nullopt;
    return FindMotionRecord(*lines, key);
}

// Walks colon by colon: for "Wing:Flap:1.5:" and number 3, begin moves to 5, then 10, and the
// colon at 13 gives "1.5"; number 4 finds no colon and gives empty, and a number below 1 skips the
// loop. Text after the last colon is never a field.
std::string MotionRecordField(std::string_view line, int number) {
    std::size_t begin = 0;
    for (int field = 1; field <= number; ++field) {
        const std::size_t colon = line.find(':', begin);
        if (colon == std::string_view::npos) return {};
        if (field == number) return std::string(line.substr(begin, colon - begin));
        begin = colon + 1;
    }
    return {};
}

int MotionRecordFieldCount(std::string_view line) {
    return static_cast<int>(std::count(line.begin(), line.end(), ':'));
}

}  // namespace quorvel

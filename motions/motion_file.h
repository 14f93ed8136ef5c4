#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fatal_error.h"
#include "core/library_stamp.h"
#include "core/text_file.h"

namespace quorvel {

// One line of motions.dat: 18 fields, each followed by ":". Fields are
// numbered from 1; a field a kind does not use holds "0".
struct MotionRecord {
    static constexpr int kFieldCount = 18;

    MotionRecord() { fields.fill("0"); }

    std::string& Field(int number) { return fields.at(static_cast<std::size_t>(number - 1)); }
    const std::string& Field(int number) const { return fields.at(static_cast<std::size_t>(number - 1)); }
    std::string Line() const;

    std::array<std::string, kFieldCount> fields;
};

inline constexpr std::string_view kMotionTemporaryFileName = "XXTEMPXX.txt";

// The fatal error of a delete that finds no motions.dat.
FatalError MotionFileMissingError();

// The lines of motions.dat, or why it cannot be opened or read.
Result<std::vector<std::string>> ReadMotionFile(const std::filesystem::path& programFolder);

// Creates or overwrites motions.dat with its comment header. A failure when
// the file could not be written; an older motions.dat then stays as it was.
WriteResult WriteMotionFileHeader(const std::filesystem::path& programFolder);

// Replaces every line that begins with key by recordLine, which goes to the
// end of the file; a missing motions.dat is created with its header first.
// A failure when motions.dat could not be read or rewritten (it stays as it
// was, unless the failure says the new file is in place unconfirmed).
WriteResult StoreMotionRecord(const std::filesystem::path& programFolder, std::string_view key,
                              const std::string& recordLine);

// Drops every line that begins with key. Throws MotionFileMissingError when
// motions.dat is not there; a failure when it cannot be read or rewritten
// (the old file stays, unless the failure says the new one is in place
// unconfirmed).
WriteResult RemoveMotionRecords(const std::filesystem::path& programFolder, std::string_view key);

// The last line that begins with key (case-sensitive), if any.
std::optional<std::string> FindMotionRecord(const std::vector<std::string>& lines, std::string_view key);
// The same, reading motions.dat; nothing when the file cannot be read.
std::optional<std::string> FindMotionRecord(const std::filesystem::path& programFolder, std::string_view key);

// Field n of a record line: the text between the (n-1)-th and the n-th ":".
// Empty when the line has fewer than n colons.
std::string MotionRecordField(std::string_view line, int number);
// How many fields the line holds: its number of colons.
int MotionRecordFieldCount(std::string_view line);

}  // namespace quorvel

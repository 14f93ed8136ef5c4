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

// Where each value stands in a record: every kind's form writes it there and
// its generator reads it there. Angles take the pitch, bank and heading
// fields, each followed by the field of the variable that turns about it.
namespace record_field {
inline constexpr int kName = 1;
inline constexpr int kType = 2;
inline constexpr int kX = 3;
inline constexpr int kY = 4;
inline constexpr int kZ = 5;
inline constexpr int kPitch = 6;
inline constexpr int kPitchVariable = 7;
inline constexpr int kBank = 8;
inline constexpr int kBankVariable = 9;
inline constexpr int kHeading = 10;
inline constexpr int kHeadingVariable = 11;
inline constexpr int kLeftSide = 12;
inline constexpr int kRightSide = 13;
}  // namespace record_field

namespace surface_field {
inline constexpr int kSweep = record_field::kPitch;
inline constexpr int kReverse = 14;
}  // namespace surface_field

namespace custom_field {
inline constexpr int kReverse = 14;
inline constexpr int kPartRotation = 15;
}  // namespace custom_field

namespace wheel_field {
inline constexpr int kSpinBank = record_field::kBank;
inline constexpr int kSpinHeading = record_field::kHeading;
inline constexpr int kSteerBank = 12;
inline constexpr int kSteerPitch = 13;
inline constexpr int kReverseSpin = 14;
inline constexpr int kHide = 15;
inline constexpr int kRudderSteering = 16;
inline constexpr int kReverseSteering = 17;
inline constexpr int kSteerable = 18;
}  // namespace wheel_field

namespace gear_field {
inline constexpr int kReverseRotation = 15;
inline constexpr int kReverseRetraction = 16;
inline constexpr int kRotating = 17;
inline constexpr int kOptions = 18;
}  // namespace gear_field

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

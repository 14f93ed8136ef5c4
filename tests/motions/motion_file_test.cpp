/*
 * Tests the store for motions.dat in a program folder: storing a record by its key, finding it,
 * removing records, rewriting the header, and splitting a record into its colon-closed fields.
 * Each test starts from a fresh TempProgramFolder, calls the store on its path, then reads the
 * file back raw or through Lines. The first store writes an eleven-line header, so line counts
 * below are 11 plus the number of records. The failure tests check that a rewrite that cannot
 * finish leaves the old file byte for byte and no other file in the folder.
 */
#include "motions/motion_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

#include "core/encodings.h"
#include "core/text_file.h"
#include "support/failure_of.h"
#include "support/file_size_limit.h"
#include "support/rewrite_faults.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::TempProgramFolder;

// Each record is eighteen colon-closed fields. kTail and kTailAgain share the key
// "Tail(Elevator):ELEVATOR:", so storing one replaces the other. kLeftTail differs only by a
// leading word, which shows that matching starts at the line's first character.
const std::string kTail = "Tail(Elevator):ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:0:0:0:0:0:";
const std::string kTailAgain = "Tail(Elevator):ELEVATOR:1:1:1:5:0:0:0:0:0:0:1:1:0:0:0:0:";
const std::string kRudderTail = "Tail(Rudder):RUDDER:0:0.5:-12.25:5:0:0:0:0:0:1:0:1:0:0:0:0:";
const std::string kLeftTail = "Left Tail(Elevator):ELEVATOR:9:9:9:0:0:0:0:0:0:1:0:0:0:0:0:0:";

// A file that cannot be read gives an empty vector, so its absence shows up as a size of 0 and not
// as a thrown error.
std::vector<std::string> Lines(const TempProgramFolder& folder) {
    return ReadTextLines(folder.path() / "motions.dat").value_or(std::vector<std::string>{});
}

TEST(MotionFile, FirstStoreWritesTheElevenHeaderLinesThenTheRecord) {
    TempProgramFolder folder;
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:", kTail));

    const std::string content = folder.Read("motions.dat");
    // The rule line is ";" followed by 55 '#'; the header ends with three lines of two spaces, and
    // every line ends in CRLF.
    const std::string rule = ";" + std::string(55, '#');
    const std::string rest = "\r\n;\r\n;\r\n;\r\n" + rule +
                             "\r\n;This is the motions data file for special animations\r\n;\r\n" + rule +
                             "\r\n  \r\n  \r\n  \r\n" + kTail + "\r\n";
    // The first line carries a creation stamp whose text varies, so it is matched by pattern and
    // everything after it is compared exactly.
    const auto firstLineEnd = content.find("\r\n");
    ASSERT_NE(firstLineEnd, std::string::npos);
    EXPECT_EQ(content.substr(firstLineEnd), rest);
    EXPECT_TRUE(
        std::regex_match(content.substr(0, firstLineEnd), std::regex(";Motions Data File created  \\S.*\\S  \\S.*\\S")))
        << content.substr(0, firstLineEnd);
    // A scratch file named XXTEMPXX.txt must not be left in the folder once the store is done.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "XXTEMPXX.txt"));
}

TEST(MotionFile, WriteHeaderReplacesTheFileByTheHeaderAlone) {
    TempProgramFolder folder;
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:", kTail));
    ASSERT_TRUE(WriteMotionFileHeader(folder.path()));
    const auto lines = Lines(folder);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[10], "  ");
}

TEST(MotionFile, StoringAgainLeavesOneRecordAtTheEnd) {
    TempProgramFolder folder;
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:", kTail));
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Tail(Rudder):RUDDER:", kRudderTail));
    // Re-storing the elevator key drops its old line and appends the new one after the rudder: 11
    // header lines + 2 records = 13.
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:", kTailAgain));

    const auto lines = Lines(folder);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[11], kRudderTail);
    EXPECT_EQ(lines[12], kTailAgain);
}

TEST(MotionFile, OneRecordPerNameAndKindAndDeletingOneLeavesTheOther) {
    TempProgramFolder folder;
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:", kTail));
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Tail(Rudder):RUDDER:", kRudderTail));
    EXPECT_EQ(FindMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:"), kTail);
    EXPECT_EQ(FindMotionRecord(folder.path(), "Tail(Rudder):RUDDER:"), kRudderTail);

    // The key has no trailing colon here, yet the rudder record stays: 12 lines = 11 header lines
    // + 1 record.
    ASSERT_TRUE(RemoveMotionRecords(folder.path(), "Tail(Elevator):ELEVATOR"));
    EXPECT_EQ(FindMotionRecord(folder.path(), "Tail(Elevator):"), std::nullopt);
    EXPECT_EQ(FindMotionRecord(folder.path(), "Tail(Rudder):RUDDER:"), kRudderTail);
    EXPECT_EQ(Lines(folder).size(), 12u);
}

TEST(MotionFile, TailNeverTouchesLeftTail) {
    TempProgramFolder folder;
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Left Tail(Elevator):ELEVATOR:", kLeftTail));
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:", kTail));
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:", kTailAgain));
    EXPECT_EQ(FindMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:"), kTailAgain);

    ASSERT_TRUE(RemoveMotionRecords(folder.path(), "Tail(Elevator):ELEVATOR"));
    EXPECT_EQ(FindMotionRecord(folder.path(), "Tail(Elevator):"), std::nullopt);
    const auto lines = Lines(folder);
    EXPECT_EQ(lines.back(), kLeftTail);
    EXPECT_EQ(lines.size(), 12u);
}

TEST(MotionFile, FindTakesTheLastMatchingLineWithCase) {
    // Find returns the last line that begins with the key, matched with case: "Gear(Gear):"
    // matches two lines and gives the one ending in 3, while "gear(Gear):" matches only the
    // lowercase line.
    const std::vector<std::string> lines = {";comment",
                                            "Gear(Gear):GEAR:1:", "gear(Gear):GEAR:2:", "Gear(Gear):GEAR:3:", "  "};
    EXPECT_EQ(FindMotionRecord(lines, "Gear(Gear):"), "Gear(Gear):GEAR:3:");
    EXPECT_EQ(FindMotionRecord(lines, "gear(Gear):"), "gear(Gear):GEAR:2:");
    EXPECT_EQ(FindMotionRecord(lines, "Wheel(Wheel):"), std::nullopt);

    TempProgramFolder folder;
    // With no file, find gives nullopt, whereas remove below throws.
    EXPECT_EQ(FindMotionRecord(folder.path(), "Gear(Gear):"), std::nullopt);
}

TEST(MotionFile, DeleteWithoutTheFileIsFatal) {
    TempProgramFolder folder;
    try {
        RemoveMotionRecords(folder.path(), "Tail(Elevator):ELEVATOR");
        FAIL() << "no fatal error";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), (Message{"Unable to find motions.dat file", "File Error", MessageIcon::Error}));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "motions.dat"));
}

// A full disk. Windows cannot cap the size of a process's files, so there the
// rewrite's writes fail as a full disk makes them fail.
TEST(MotionFile, FailedRewriteKeepsTheOldFileAndReportsIt) {
    TempProgramFolder folder;
    ASSERT_TRUE(StoreMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:", kTail));
    const std::string before = folder.Read("motions.dat");
    {
#ifdef _WIN32
        const RewriteCallsOverride fullDisk(testing::CallsWith([](RewriteCalls& c) {
            c.write = [](int, const void*, size_t) -> ssize_t {
                errno = ENOSPC;
                return -1;
            };
        }));
#else
        // The other platforms cap file size at 16 for the process while fullDisk is in scope,
        // which is too small for the header.
        const testing::FileSizeLimit fullDisk(16);
#endif
        // The failure must name motions.dat itself and a write.
        const FileFailure failure =
            testing::FailureOf(StoreMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:", kTailAgain));
        EXPECT_EQ(failure.file, folder.path() / "motions.dat");
        EXPECT_EQ(failure.operation, FileOperation::Write);
        EXPECT_FALSE(RemoveMotionRecords(folder.path(), "Tail(Elevator):ELEVATOR"));
        EXPECT_FALSE(WriteMotionFileHeader(folder.path()));
    }
    // Once the cap is lifted the content matches its snapshot, and the folder holds a single
    // entry, so no scratch file is left.
    EXPECT_EQ(folder.Read("motions.dat"), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(MotionFile, UnreadableFileIsNotOverwrittenByAFreshHeader) {
    TempProgramFolder folder;
    // A directory named motions.dat cannot be read; the store must fail and leave the directory in
    // place rather than write a fresh header over it.
    std::filesystem::create_directories(folder.path() / "motions.dat" / "inside");
    EXPECT_FALSE(StoreMotionRecord(folder.path(), "Tail(Elevator):ELEVATOR:", kTail));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "motions.dat" / "inside"));
}

TEST(MotionRecord, ComposesEighteenFieldsEachFollowedByAColon) {
    MotionRecord record;
    // Fields left unset compose as "0", which is why fields 3, 7–11 and 13–18 of kTail read 0.
    record.Field(1) = "Tail(Elevator)";
    record.Field(2) = "ELEVATOR";
    record.Field(4) = "0.5";
    record.Field(5) = "-12.25";
    record.Field(6) = "5";
    record.Field(12) = "1";
    EXPECT_EQ(record.Line(), kTail);
    EXPECT_EQ(MotionRecordFieldCount(record.Line()), 18);
}

TEST(MotionRecordField, TakesTheTextBetweenColons) {
    // Field 4 lies between two adjacent colons and is empty; field 19 lies past the last colon and
    // is empty too.
    const std::string door = "Door(Custom):CUSTOMH:1::2.5:0:0:90:0:0:6E:0:0:0:12.5:0:0:7:";
    const struct {
        int number;
        std::string field;
    } cases[] = {{1, "Door(Custom)"}, {2, "CUSTOMH"}, {3, "1"}, {4, ""}, {11, "6E"}, {15, "12.5"}, {18, "7"}, {19, ""}};
    for (const auto& c : cases) EXPECT_EQ(MotionRecordField(door, c.number), c.field) << c.number;
    EXPECT_EQ(LeadingNumber(MotionRecordField(door, 4)), 0.0);
    EXPECT_EQ(LeadingNumber(MotionRecordField(door, 15)), 12.5);
    // "Short:1" has only one colon, so the trailing "1" does not count as a field: a field needs
    // its closing colon.
    EXPECT_EQ(MotionRecordField("Short:1", 2), "");
    EXPECT_EQ(MotionRecordFieldCount("Short:1"), 1);
}

}  // namespace
}  // namespace quorvel

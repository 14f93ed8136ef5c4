#include "core/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "core/fatal_error.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::TempProgramFolder;

// Where a rename from the temporary folder fails with EXDEV, if anywhere.
constexpr const char* kSharedMemory = "/dev/shm";

bool OnAnotherFileSystem(const std::filesystem::path& here, const std::filesystem::path& there) {
    struct stat hereInfo {};
    struct stat thereInfo {};
    return stat(here.c_str(), &hereInfo) == 0 && stat(there.c_str(), &thereInfo) == 0 &&
           hereInfo.st_dev != thereInfo.st_dev && access(there.c_str(), W_OK) == 0;
}

TEST(ReadTextLines, AcceptsEveryLineEnd) {
    TempProgramFolder folder;
    folder.Write("a.txt", "one\r\ntwo\nthree\rfour\r\n\r\nlast");
    EXPECT_EQ(*ReadTextLines(folder.path() / "a.txt"),
              (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
    EXPECT_FALSE(ReadTextLines(folder.path() / "missing.txt"));
    std::filesystem::create_directory(folder.path() / "folder.txt");
    EXPECT_FALSE(ReadTextLines(folder.path() / "folder.txt"));
}

std::vector<std::string> LinesOfText(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// The file is read in pieces: a CR LF, a line or a lone CR at the end may
// fall across two of them, and a line may be longer than one.
TEST(ForEachLineOfFile, CutsAFileReadInPiecesAsTheWholeText) {
    TempProgramFolder folder;
    std::vector<std::string> texts = {"", "\n", "\r", "one", "one\r\n", "one\r", "\r\n\r\n"};
    for (std::size_t before = (std::size_t{64} << 10) - 3; before <= (std::size_t{64} << 10) + 1; ++before) {
        texts.push_back(std::string(before, 'a') + "\r\nb\rc\n\r" + std::string(150000, 'd') + "\r\n\re\r");
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        folder.Write("f.txt", text);
        std::vector<std::string> lines;
        EXPECT_TRUE(
            ForEachLineOfFile(folder.path() / "f.txt", [&](std::string_view line) { lines.emplace_back(line); }));
        EXPECT_EQ(lines, LinesOfText(text));
    }
}

TEST(ForEachLineOfFile, FailsWhereReadWholeFileGivesNothing) {
    TempProgramFolder folder;
    const auto ignore = [](std::string_view) {};
    EXPECT_FALSE(ForEachLineOfFile(folder.path() / "missing", ignore));
    mkfifo((folder.path() / "fifo").c_str(), 0600);
    EXPECT_FALSE(ForEachLineOfFile(folder.path() / "fifo", ignore));
    EXPECT_FALSE(ForEachLineOfFile("/dev/zero", ignore));
    const auto file = folder.path() / "large";
    std::ofstream(file) << "x";
    std::filesystem::resize_file(file, kMaxReadableFileSize + 1);
    EXPECT_FALSE(ForEachLineOfFile(file, ignore));
}

namespace fs = std::filesystem;

std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

TEST(ReadWholeFile, TakesRegularFilesUpToTheLimitOnly) {
    TempProgramFolder folder;
    const auto file = folder.path() / "f";
    std::ofstream(file) << "x";
    std::filesystem::resize_file(file, kMaxReadableFileSize);
    const auto largest = ReadWholeFile(file);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->size(), kMaxReadableFileSize);
    EXPECT_EQ(largest->front(), 'x');
    std::filesystem::resize_file(file, kMaxReadableFileSize + 1);
    EXPECT_FALSE(ReadWholeFile(file));
    mkfifo((folder.path() / "fifo").c_str(), 0600);
    EXPECT_FALSE(ReadWholeFile(folder.path() / "fifo"));
    EXPECT_FALSE(ReadTextLines(folder.path() / "fifo"));
    EXPECT_FALSE(ReadWholeFile("/dev/zero"));
}

TEST(RewriteTextFile, ReplacesTheTargetAndLeavesNothingElse) {
    TempProgramFolder folder;
    folder.Write("t.txt", "old\r\n");
    ASSERT_TRUE(RewriteTextFile(folder.path() / "t.txt", folder.path() / "tmp", {"a", "", "b"}));
    EXPECT_EQ(folder.Read("t.txt"), "a\r\n\r\nb\r\n");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(RewriteTextFile, FailureToReplaceKeepsTheOldFileAndCleansUp) {
    TempProgramFolder folder;
    fs::create_directories(folder.path() / "target" / "inside");
    EXPECT_FALSE(RewriteTextFile(folder.path() / "target", folder.path() / "tmp", {"a"}));
    EXPECT_TRUE(fs::is_directory(folder.path() / "target" / "inside"));
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

// Each step of a rewrite failing in turn, as a full disk, an I/O error or a
// refused rename would make it.
ssize_t FailingWrite(int /*fd*/, const void* /*data*/, size_t /*size*/) {
    errno = ENOSPC;
    return -1;
}
ssize_t ShortThenFailingWrite(int fd, const void* data, size_t size) {
    static bool first = true;
    first = !first;
    if (!first) return ::write(fd, data, size > 3 ? 3 : size);
    errno = ENOSPC;
    return -1;
}
int FailingSync(int /*fd*/) {
    errno = EIO;
    return -1;
}
int FailingRename(const char* /*from*/, const char* /*to*/) {
    errno = EACCES;
    return -1;
}

TEST(RewriteBinaryFile, AFailureAtAnyStepLeavesTheOldFileByteForByte) {
    TempProgramFolder folder;
    const std::string old("old\r\nbytes\0\xff", 12);
    const std::string bytes = "new contents";
    struct Case {
        const char* step;
        RewriteCalls calls;
    };
    const RewriteCalls system = SystemRewriteCalls();
    const Case cases[] = {
        {"write", {FailingWrite, system.fsync, system.rename}},
        {"write after a short one", {ShortThenFailingWrite, system.fsync, system.rename}},
        {"sync", {system.write, FailingSync, system.rename}},
        {"rename", {system.write, system.fsync, FailingRename}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        folder.Write("target", old);
        EXPECT_FALSE(RewriteBinaryFile(folder.path() / "target", folder.path() / "tmp", bytes, c.calls));
        EXPECT_EQ(folder.Read("target"), old);
        EXPECT_EQ(EntriesIn(folder.path()), 1u);
    }
    EXPECT_TRUE(RewriteBinaryFile(folder.path() / "target", folder.path() / "tmp", bytes, system));
    EXPECT_EQ(folder.Read("target"), bytes);
}

TEST(RewriteBinaryFile, KeepsPermissionsAndRewritesWhatALinkPointsTo) {
    TempProgramFolder folder;
    fs::create_directory(folder.path() / "real");
    folder.Write("real/presets.cfg", "old");
    fs::permissions(folder.path() / "real" / "presets.cfg", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/presets.cfg", folder.path() / "link.cfg");

    ASSERT_TRUE(RewriteBinaryFile(folder.path() / "link.cfg", folder.path() / "tmp", "new"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.cfg"));
    EXPECT_EQ(folder.Read("real/presets.cfg"), "new");
    EXPECT_EQ(fs::status(folder.path() / "real" / "presets.cfg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(EntriesIn(folder.path() / "real"), 1u);
}

TEST(RewriteBinaryFile, ALinkPlantedAtTheOldTemporaryNameIsNotFollowed) {
    TempProgramFolder folder;
    folder.Write("victim", "keep me");
    for (const char* name : {"tmp", "XXTEMPXX.txt", "tempfile.cfg", "t.quorvel-tmp"}) {
        fs::create_symlink(folder.path() / "victim", folder.path() / name);
        ASSERT_TRUE(RewriteBinaryFile(folder.path() / "t", folder.path() / name, "new")) << name;
    }
    EXPECT_EQ(folder.Read("victim"), "keep me");
    EXPECT_EQ(folder.Read("t"), "new");
}

TEST(RewriteTextFile, ReplacesATargetOnAnotherFileSystem) {
    TempProgramFolder folder;
    if (!OnAnotherFileSystem(folder.path(), kSharedMemory)) GTEST_SKIP() << "no second writable file system";
    const auto elsewhere = fs::path(kSharedMemory) / ("quorvel-test-" + folder.path().filename().string());
    fs::create_directory(elsewhere);
    std::ofstream(elsewhere / "target", std::ios::binary) << "old\r\n";
    const bool replaced = RewriteTextFile(elsewhere / "target", folder.path() / "tmp", {"new"});
    std::ifstream in(elsewhere / "target", std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t entries = EntriesIn(elsewhere);
    fs::remove_all(elsewhere);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(content, "new\r\n");
    EXPECT_EQ(entries, 1u);
    EXPECT_EQ(EntriesIn(folder.path()), 0u);
}

TEST(RunGuarded, ShowsTheFatalMessageAndReportsTheEnd) {
    testing::MessageRecorder messages;
    const Message fatal{"quorvel.cfg File not Found", "File Error", MessageIcon::Error};
    EXPECT_TRUE(RunGuarded(messages, [] {}));
    EXPECT_FALSE(RunGuarded(messages, [&] { throw FatalError(fatal); }));
    EXPECT_EQ(messages.shown, std::vector<Message>{fatal});
}

}  // namespace
}  // namespace quorvel

#include "core/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST(RewriteTextFile, ReplacesTheTargetThroughTheTemporaryFile) {
    TempProgramFolder folder;
    folder.Write("t.txt", "old\r\n");
    ASSERT_TRUE(RewriteTextFile(folder.path() / "t.txt", folder.path() / "tmp", {"a", "", "b"}));
    EXPECT_EQ(folder.Read("t.txt"), "a\r\n\r\nb\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "tmp"));
}

TEST(RewriteTextFile, FailureToReplaceKeepsTheOldFileAndCleansUp) {
    TempProgramFolder folder;
    std::filesystem::create_directories(folder.path() / "target" / "inside");
    EXPECT_FALSE(RewriteTextFile(folder.path() / "target", folder.path() / "tmp", {"a"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "target" / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "tmp"));
}

TEST(RewriteTextFile, ReplacesATargetOnAnotherFileSystem) {
    TempProgramFolder folder;
    if (!OnAnotherFileSystem(folder.path(), kSharedMemory)) GTEST_SKIP() << "no second writable file system";
    const std::filesystem::path otherDevice = kSharedMemory;
    const auto target = otherDevice / ("quorvel-test-" + folder.path().filename().string());
    std::ofstream(target, std::ios::binary) << "old\r\n";
    const bool replaced = RewriteTextFile(target, folder.path() / "tmp", {"new"});
    std::ifstream in(target, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto beside = target;
    beside += ".quorvel-tmp";
    const bool leftovers = std::filesystem::exists(folder.path() / "tmp") || std::filesystem::exists(beside);
    std::filesystem::remove(target);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(content, "new\r\n");
    EXPECT_FALSE(leftovers);
}

TEST(RewriteTextFile, FailureOnAnotherFileSystemKeepsTheTarget) {
    TempProgramFolder folder;
    if (!OnAnotherFileSystem(folder.path(), kSharedMemory)) GTEST_SKIP() << "no second writable file system";
    const std::filesystem::path otherDevice = kSharedMemory;
    // A folder where the file should be cannot be replaced by a file.
    const auto target = otherDevice / ("quorvel-test-" + folder.path().filename().string());
    std::filesystem::create_directories(target / "inside");
    const bool replaced = RewriteTextFile(target, folder.path() / "tmp", {"new"});
    auto beside = target;
    beside += ".quorvel-tmp";
    const bool kept = std::filesystem::is_directory(target / "inside");
    const bool leftovers = std::filesystem::exists(folder.path() / "tmp") || std::filesystem::exists(beside);
    std::filesystem::remove_all(target);
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(leftovers);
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

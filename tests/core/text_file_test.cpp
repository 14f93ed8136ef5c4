#include "core/text_file.h"

#include <gtest/gtest.h>

#include "core/fatal_error.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::TempProgramFolder;

TEST(ReadTextLines, AcceptsEveryLineEnd) {
    TempProgramFolder folder;
    folder.Write("a.txt", "one\r\ntwo\nthree\rfour\r\n\r\nlast");
    EXPECT_EQ(*ReadTextLines(folder.path() / "a.txt"),
              (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
    EXPECT_FALSE(ReadTextLines(folder.path() / "missing.txt"));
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

TEST(RunGuarded, ShowsTheFatalMessageAndReportsTheEnd) {
    testing::MessageRecorder messages;
    const Message fatal{"quorvel.cfg File not Found", "File Error", MessageIcon::Error};
    EXPECT_TRUE(RunGuarded(messages, [] {}));
    EXPECT_FALSE(RunGuarded(messages, [&] { throw FatalError(fatal); }));
    EXPECT_EQ(messages.shown, std::vector<Message>{fatal});
}

}  // namespace
}  // namespace quorvel

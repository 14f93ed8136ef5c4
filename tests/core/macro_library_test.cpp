#include "core/macro_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "core/app_state.h"
#include "core/fatal_error.h"
#include "core/text_file.h"
#include "support/file_size_limit.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::MessageRecorder;
using testing::TempProgramFolder;

class MacroLibraryTest : public ::testing::Test {
protected:
    // Without names the whole library's load; with them the load of those entries only.
    Message LoadFailure(const std::string& content, const std::vector<std::string>* names = nullptr) {
        folder.Write("quorvel.cfg", content);
        try {
            if (names) {
                LoadMacroLibraryEntriesNamed(state, *names);
            } else {
                LoadMacroLibrary(state);
            }
        } catch (const FatalError& error) {
            return error.message();
        }
        return {};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : state.library.entries) names.push_back(entry.section + "/" + entry.name);
        return names;
    }

    TempProgramFolder folder;
    MessageRecorder messages;
    AppState state{messages};
};

TEST(IsDataLine, TrimsDataLinesOnly) {
    struct Case {
        std::string line;
        bool data;
        std::string after;
    };
    for (Case c : {Case{"  Gear:0:GEAR:0:0  ", true, "Gear:0:GEAR:0:0"}, Case{"   ", false, "   "}, Case{"", false, ""},
                   Case{"  ;a:b:c:d:e", false, "  ;a:b:c:d:e"}, Case{"\tx", true, "\tx"}}) {
        std::string line = c.line;
        EXPECT_EQ(IsDataLine(line), c.data) << c.line;
        EXPECT_EQ(line, c.after);
    }
}

TEST_F(MacroLibraryTest, LoadsSectionsInFixedOrderWhateverTheFileOrder) {
    folder.Write("quorvel.cfg",
                 "[TIMERS]\r\nBeacon(Timer):FF:Range:20:40\r\n[SCENERY]\r\nNight:028C:Range:2:2\r\n"
                 "; comment:with:four:colons:here\r\n\r\n[AIRCRAFT]\r\n  Gear:0:GEAR:0:0  \r\n");
    LoadMacroLibrary(state);
    EXPECT_EQ(Names(), (std::vector<std::string>{"AIRCRAFT/Gear", "SCENERY/Night", "TIMERS/Beacon(Timer)"}));
    EXPECT_EQ(state.programFolder, std::filesystem::current_path());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MacroLibraryTest, SplitsFieldsTrimmingAllButTheLast) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\nMy Range : 0BC8 : Range : 0 : 100 x\n");
    LoadMacroLibrary(state);
    ASSERT_EQ(state.library.entries.size(), 1u);
    EXPECT_EQ(state.library.entries[0], (MacroEntry{"AIRCRAFT", "My Range", "0BC8", "Range", "0", " 100 x"}));
}

TEST_F(MacroLibraryTest, HeaderOnlyFileIsAnEmptyLibrary) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\n");
    LoadMacroLibrary(state);
    EXPECT_TRUE(state.library.entries.empty());
}

TEST_F(MacroLibraryTest, LaterBlockOfASectionReplacesTheEarlierOne) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\nOld:0:GEAR:0:0\n[TIMERS]\nT:FF:Range:1:2\n[AIRCRAFT]\nNew:0:GEAR:0:0\n");
    LoadMacroLibrary(state);
    EXPECT_EQ(Names(), (std::vector<std::string>{"AIRCRAFT/New", "TIMERS/T"}));
}

TEST_F(MacroLibraryTest, LookupComparesTheWholeNameWithCase) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\nNose Gear:0:GEAR:0:0\nGear:1:GEAR:0:0\nGear:2:GEAR:0:0\n");
    LoadMacroLibrary(state);
    ASSERT_NE(state.library.Find("Gear"), nullptr);
    EXPECT_EQ(state.library.Find("Gear")->variable, "1");
    EXPECT_EQ(state.library.Find("gear"), nullptr);
}

TEST_F(MacroLibraryTest, LoadResetsSettingsButKeepsTheFsdsPath) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\n");
    state.settings.fsdsPath = "/opt/fsds";
    state.settings.lastGearName = "Main";
    state.pathPromptPending = true;
    LoadMacroLibrary(state);
    EXPECT_EQ(state.settings.fsdsPath, "/opt/fsds");
    EXPECT_EQ(state.settings.lastGearName, "My Gear");
    EXPECT_FALSE(state.pathPromptPending);
}

TEST_F(MacroLibraryTest, MalformedLibrariesEndWithTheirMessage) {
    const Message format{"quorvel.cfg File Format Incorrect", "File Error", MessageIcon::Error};
    const Message formatNoIcon{"quorvel.cfg File Format Incorrect", "File Error", MessageIcon::None};
    const Message notFound{"quorvel.cfg File not Found", "File Error", MessageIcon::Error};
    const std::pair<std::string, Message> cases[] = {
        {"", format},
        {"; only a comment\n", format},
        {"[aircraft]\n", format},
        {"Gear:0:GEAR:0:0\n[AIRCRAFT]\n", format},
        {"[AIRCRAFT]\nGear:0:GEAR:0\n", formatNoIcon},
        {"[AIRCRAFT]\nGear:0:GEAR:0:0:0\n", formatNoIcon},
        {"[AIRCRAFT]\n[AIRCRAFT]\n", formatNoIcon},
        {"[SCENERY]\nNight:028C:Range:2\n", format},
        {"[TIMERS]\n[TIMERS]\n", format},
        {"[AIRCRAFT]\n" + std::string(77, 'x') + ":0:GEAR:0:0\n", notFound},
    };
    const std::vector<std::string> otherNames = {"Night"};
    for (const auto& [content, message] : cases) {
        SCOPED_TRACE(content);
        EXPECT_EQ(LoadFailure(content), message);
        EXPECT_EQ(LoadFailure(content, &otherNames), message);
    }
    // A field too long in a block that a later one replaces is no longer there.
    const std::string replaced = "[AIRCRAFT]\n" + std::string(77, 'x') + ":0:GEAR:0:0\n[TIMERS]\n[AIRCRAFT]\n";
    EXPECT_EQ(LoadFailure(replaced), Message{});
    EXPECT_EQ(LoadFailure(replaced, &otherNames), Message{});
}

TEST_F(MacroLibraryTest, LoadOfNamedEntriesKeepsEveryOneOfThemInLibraryOrder) {
    folder.Write("quorvel.cfg",
                 "[TIMERS]\nGear:FF:Range:20:40\n[AIRCRAFT]\nOld:0:GEAR:0:0\nGear:1:GEAR:0:0\n[SCENERY]\n"
                 "Night:028C:Range:2:2\n[AIRCRAFT]\nGear:2:GEAR:0:0\nNose:0:GEAR:0:0\n Gear : 3:GEAR:0:0\n");
    LoadMacroLibraryEntriesNamed(state, {"Gear", "Night", "Missing"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"AIRCRAFT/Gear", "AIRCRAFT/Gear", "SCENERY/Night", "TIMERS/Gear"}));
    EXPECT_EQ(state.library.entries[1], (MacroEntry{"AIRCRAFT", "Gear", "3", "GEAR", "0", "0"}));
    LoadMacroLibrary(state);
    EXPECT_EQ(Names(), (std::vector<std::string>{"AIRCRAFT/Gear", "AIRCRAFT/Nose", "AIRCRAFT/Gear", "SCENERY/Night",
                                                 "TIMERS/Gear"}));
}

TEST_F(MacroLibraryTest, MissingOrUnreadableLibraryIsNotFound) {
    // Missing, a FIFO (never waited on), a link to an endless device, too large a file.
    const std::function<void(const std::filesystem::path&)> makers[] = {
        [](const std::filesystem::path&) {},
        [](const std::filesystem::path& file) { mkfifo(file.c_str(), 0600); },
        [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
        [](const std::filesystem::path& file) {
            std::ofstream(file) << "[AIRCRAFT]\n";
            std::filesystem::resize_file(file, kMaxReadableFileSize + 1);
        },
    };
    for (const auto& make : makers) {
        std::filesystem::remove(folder.path() / "quorvel.cfg");
        make(folder.path() / "quorvel.cfg");
        try {
            LoadMacroLibrary(state);
            ADD_FAILURE() << "loaded";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(), (Message{"quorvel.cfg File not Found", "File Error", MessageIcon::Error}));
        }
    }
}

TEST_F(MacroLibraryTest, FieldOfExactly76CharactersLoads) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\n" + std::string(76, 'x') + ":0:GEAR:0:0\n");
    LoadMacroLibrary(state);
    EXPECT_EQ(state.library.entries.size(), 1u);
}

class RewriteTest : public MacroLibraryTest {
protected:
    void SetUp() override { state.programFolder = folder.path(); }
};

TEST_F(RewriteTest, DeleteByKeyKeepsNamesThatEndWithIt) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\nNose Gear:0:GEAR:0:0\r\n  Gear:0:GEAR:0:0\r\n[TIMERS]\r\n");
    ASSERT_TRUE(RewriteLibrarySection(state, "[AIRCRAFT]", std::nullopt, "Gear:"));
    EXPECT_EQ(folder.Read("quorvel.cfg"), "[AIRCRAFT]\r\nNose Gear:0:GEAR:0:0\r\n[TIMERS]\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "XXTEMPXX.txt"));
}

TEST_F(RewriteTest, AddPlacesTheEntryUnderItsHeaderAndDropsTheOldOne) {
    folder.Write("quorvel.cfg",
                 ";lib\r\n  [aircraft]  \r\nTail:0:ELEVATOR:0:0\r\n[SCENERY]\r\n  ; keep me  \r\n"
                 "Night:028C:Range:2:2\r\nNight Light:028C:And:6:0\r\n");
    ASSERT_TRUE(RewriteLibrarySection(state, "[SCENERY]", "Night:028C:Range:1:2", "Night:"));
    EXPECT_EQ(folder.Read("quorvel.cfg"),
              ";lib\r\n[aircraft]\r\nTail:0:ELEVATOR:0:0\r\n[SCENERY]\r\nNight:028C:Range:1:2\r\n  ; keep me  \r\n"
              "Night Light:028C:And:6:0\r\n");
}

TEST_F(RewriteTest, AfterTheHeaderLinesAreCopiedAsReadAndTheHeaderMatchesWithoutCase) {
    folder.Write("quorvel.cfg", "  [timers]  \r\n  Keep:FF:Range:1:2  \r\n[TIMERS]\r\n  T:FF:Range:1:2\r\n");
    ASSERT_TRUE(RewriteLibrarySection(state, "[TIMERS]", "N:FF:Range:3:4", "T:"));
    EXPECT_EQ(folder.Read("quorvel.cfg"), "[timers]\r\nN:FF:Range:3:4\r\n  Keep:FF:Range:1:2  \r\n[TIMERS]\r\n");
}

TEST_F(RewriteTest, KeyIsOnlyTestedAfterTheHeader) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\nT:0:GEAR:0:0\n[TIMERS]\nT:FF:Range:1:2\n");
    ASSERT_TRUE(RewriteLibrarySection(state, "[TIMERS]", std::nullopt, "T:"));
    EXPECT_EQ(folder.Read("quorvel.cfg"), "[AIRCRAFT]\r\nT:0:GEAR:0:0\r\n[TIMERS]\r\n");
}

TEST_F(RewriteTest, WithoutTheHeaderOnlyTrimsDataLines) {
    folder.Write("quorvel.cfg", "  [AIRCRAFT]  \n  ; note  \n Gear:0:GEAR:0:0 \n");
    ASSERT_TRUE(RewriteLibrarySection(state, "[TIMERS]", "T:FF:Range:1:2", "T:"));
    EXPECT_EQ(folder.Read("quorvel.cfg"), "[AIRCRAFT]\r\n  ; note  \r\nGear:0:GEAR:0:0\r\n");
}

TEST_F(RewriteTest, FailedRewriteLeavesTheOldLibraryWhole) {
    const std::string old = "[AIRCRAFT]\r\nGear:0:GEAR:0:0\r\n";
    folder.Write("quorvel.cfg", old);
    {
        const testing::FileSizeLimit fullDisk(8);
        EXPECT_FALSE(RewriteLibrarySection(state, "[AIRCRAFT]", std::nullopt, "Gear:"));
    }
    EXPECT_EQ(folder.Read("quorvel.cfg"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(RewriteTest, MissingLibraryIsAFailedRewrite) {
    EXPECT_FALSE(RewriteLibrarySection(state, "[AIRCRAFT]", std::nullopt, "Gear:"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "quorvel.cfg"));
}

}  // namespace
}  // namespace quorvel

/*
 * Exercises the loader that reads quorvel.cfg from the program folder into state.library, along
 * with the helpers TrimIfDataLine, NameSet and RewriteLibrarySection. Entries come out grouped by
 * section in the fixed order AIRCRAFT, SCENERY, TIMERS, and keep file order within a section. Each
 * entry is a name plus four more fields split at colons. A bad file makes the load throw
 * FatalError. Its message's first line is either "File Format Incorrect" or "File not Found",
 * followed by the path and the fault. The fixture points state at a fresh temporary folder, so
 * each test writes its own file.
 */
#include "core/macro_library.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <fstream>
#include <functional>
#include <vector>

#include "core/app_state.h"
#include "core/fatal_error.h"
#include "core/name_set.h"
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
    // Loading reads quorvel.cfg from programFolder, so it must be set before any load; one test
    // clears it to show the load then throws.
    MacroLibraryTest() { state.programFolder = folder.path(); }

    // Without names the whole library's load; with them the load of those entries only.
    Message LoadFailure(const std::string& content, const std::vector<std::string>* names = nullptr) {
        // Returns the FatalError's message, or an empty Message when the load succeeds, so a test
        // can compare against the expected failure directly.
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
        // Each entry becomes SECTION/name, so a comparison checks both the section an entry was
        // filed under and its position.
        for (const auto& entry : state.library.entries)
            names.push_back(SectionName(entry.section) + ("/" + entry.name));
        return names;
    }

    TempProgramFolder folder;
    MessageRecorder messages;
    AppState state{messages};
};

TEST(TrimIfDataLine, TrimsDataLinesOnly) {
    struct Case {
        std::string line;
        bool data;
        std::string after;
    };
    // Blank lines and lines whose first non-blank character is a semicolon are not data and stay
    // untouched. Data lines lose their surrounding spaces, but a leading tab is kept, as the last
    // case shows.
    for (Case c : {Case{"  Gear:0:GEAR:0:0  ", true, "Gear:0:GEAR:0:0"}, Case{"   ", false, "   "}, Case{"", false, ""},
                   Case{"  ;a:b:c:d:e", false, "  ;a:b:c:d:e"}, Case{"\tx", true, "\tx"}}) {
        // The case is copied because the call trims its argument in place.
        std::string line = c.line;
        EXPECT_EQ(TrimIfDataLine(line), c.data) << c.line;
        EXPECT_EQ(line, c.after);
    }
}

TEST_F(MacroLibraryTest, LoadsSectionsInFixedOrderWhateverTheFileOrder) {
    // The file puts TIMERS first, uses CR LF, holds a comment with four colons and a padded entry.
    // None of that changes the result, which follows the fixed section order.
    folder.Write("quorvel.cfg",
                 "[TIMERS]\r\nBeacon(Timer):FF:Range:20:40\r\n[SCENERY]\r\nNight:028C:Range:2:2\r\n"
                 "; comment:with:four:colons:here\r\n\r\n[AIRCRAFT]\r\n  Gear:0:GEAR:0:0  \r\n");
    LoadMacroLibrary(state);
    EXPECT_EQ(Names(), (std::vector<std::string>{"AIRCRAFT/Gear", "SCENERY/Night", "TIMERS/Beacon(Timer)"}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MacroLibraryTest, SplitsFieldsTrimmingAllButTheLast) {
    // Every field but the last is trimmed; the last keeps its leading blank and its trailing text,
    // giving " 100 x".
    folder.Write("quorvel.cfg", "[AIRCRAFT]\nMy Range : 0BC8 : Range : 0 : 100 x\n");
    LoadMacroLibrary(state);
    ASSERT_EQ(state.library.entries.size(), 1u);
    EXPECT_EQ(state.library.entries[0], (MacroEntry{"AIRCRAFT", "My Range", "0BC8", "Range", "0", " 100 x"}));
}

TEST_F(MacroLibraryTest, HeaderOnlyFileIsAnEmptyLibrary) {
    // A header with no entries is a valid, empty library, unlike a file with no data line at all.
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\n");
    LoadMacroLibrary(state);
    EXPECT_TRUE(state.library.entries.empty());
}

// A section whose header comes again, after another section or right after
// itself, goes on where it stopped: every entry is read, in file order.
TEST_F(MacroLibraryTest, ASectionHeaderThatComesAgainKeepsTheEntriesOfBothBlocks) {
    // The three AIRCRAFT blocks come out together before SCENERY, and the first, empty TIMERS
    // block adds nothing.
    folder.Write("quorvel.cfg",
                 "[AIRCRAFT]\nOld:0:GEAR:0:0\n[SCENERY]\nS:0BC8:Range:1:2\n[AIRCRAFT]\nNew:0:GEAR:0:0\n[AIRCRAFT]\n"
                 "Newest:0:GEAR:0:0\n[TIMERS]\n[TIMERS]\nT:FF:Range:1:2\n");
    LoadMacroLibrary(state);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"AIRCRAFT/Old", "AIRCRAFT/New", "AIRCRAFT/Newest", "SCENERY/S", "TIMERS/T"}));
}

TEST_F(MacroLibraryTest, LookupComparesTheWholeNameWithCase) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\nNose Gear:0:GEAR:0:0\nGear:1:GEAR:0:0\nGear:2:GEAR:0:0\n");
    LoadMacroLibrary(state);
    // Find matches the whole name: "Nose Gear" only contains the text, and of the two "Gear"
    // entries the earlier one, variable 1, is returned.
    ASSERT_NE(state.library.Find("Gear"), nullptr);
    EXPECT_EQ(state.library.Find("Gear")->variable, "1");
    // Case counts, so the lowercase query finds nothing.
    EXPECT_EQ(state.library.Find("gear"), nullptr);
}

TEST_F(MacroLibraryTest, LoadLeavesTheSettingsAloneAndNeedsAProgramFolder) {
    folder.Write("quorvel.cfg", "[AIRCRAFT]\n");
    // The load must leave the settings and the pending path prompt untouched.
    state.settings.lastGearName = "Main";
    state.pathPromptPending = true;
    LoadMacroLibrary(state);
    EXPECT_EQ(state.settings.lastGearName, "Main");
    EXPECT_TRUE(state.pathPromptPending);

    // With the program folder cleared, the same call becomes a FatalError, so callers must set the
    // folder first.
    state.programFolder.clear();
    EXPECT_THROW(LoadMacroLibrary(state), FatalError);
}

// Each message keeps its first line and names the file, the line and the fault.
TEST_F(MacroLibraryTest, MalformedLibrariesEndWithTheirMessage) {
    const std::string file = (folder.path() / "quorvel.cfg").string();
    // Builds the expected format message: the first line names quorvel.cfg, the second gives the
    // full path and the fault, and the title is File Error.
    const auto format = [&](MessageIcon icon, const std::string& fault) {
        return Message{"quorvel.cfg File Format Incorrect\n" + file + ": " + fault, "File Error", icon};
    };
    const std::string needsHeader = "the first data line must be [AIRCRAFT], [SCENERY] or [TIMERS]";
    const std::string noData = "no data line: the file needs at least a section header";
    // Icons differ by case. An empty or comment-only file, a lowercase header, a leading entry and
    // a short SCENERY line carry Error, while a wrong colon count under AIRCRAFT carries None.
    // Blank and comment lines still count in line numbers, and a 77-character name is reported
    // under the not-found heading.
    const std::pair<std::string, Message> cases[] = {
        {"", format(MessageIcon::Error, noData)},
        {"; only a comment\n", format(MessageIcon::Error, noData)},
        {"\n[aircraft]\n", format(MessageIcon::Error, "line 2: " + needsHeader)},
        {"Gear:0:GEAR:0:0\n[AIRCRAFT]\n", format(MessageIcon::Error, "line 1: " + needsHeader)},
        {"[AIRCRAFT]\nGear:0:GEAR:0\n",
         format(MessageIcon::None, "line 2: an entry line needs exactly 4 colons, this one has 3")},
        {"[AIRCRAFT]\n;c\nGear:0:GEAR:0:0:0\n",
         format(MessageIcon::None, "line 3: an entry line needs exactly 4 colons, this one has 5")},
        {"[SCENERY]\nNight:028C:Range:2\n",
         format(MessageIcon::Error, "line 2: an entry line needs exactly 4 colons, this one has 3")},
        {"[AIRCRAFT]\r\n\r\n" + std::string(77, 'x') + ":0:GEAR:0:0\n",
         {"quorvel.cfg File not Found\n" + file + ": line 3: field 1 is 77 characters long, more than 76", "File Error",
          MessageIcon::Error}},
    };
    // Loading only named entries must fail the same way, although "Night" matches an entry in just
    // one of these files.
    const std::vector<std::string> otherNames = {"Night"};
    for (const auto& [content, message] : cases) {
        SCOPED_TRACE(content);
        // The text is compared first so a mismatch prints readable strings; the whole message,
        // title and icon included, is compared next.
        EXPECT_EQ(LoadFailure(content).text, message.text);
        EXPECT_EQ(LoadFailure(content), message);
        EXPECT_EQ(LoadFailure(content, &otherNames), message);
    }
    // A field too long stays an error when its section's header comes again; a
    // format fault further down is reported first, as every line is checked.
    const std::string again = "[AIRCRAFT]\n" + std::string(77, 'x') + ":0:GEAR:0:0\n[TIMERS]\n[AIRCRAFT]\n";
    EXPECT_EQ(LoadFailure(again).text,
              "quorvel.cfg File not Found\n" + file + ": line 2: field 1 is 77 characters long, more than 76");
    EXPECT_EQ(LoadFailure(again + "a:b\n").text, "quorvel.cfg File Format Incorrect\n" + file +
                                                     ": line 5: an entry line needs exactly 4 colons, this one has 1");
}

TEST_F(MacroLibraryTest, LoadOfNamedEntriesKeepsEveryOneOfThemInLibraryOrder) {
    folder.Write("quorvel.cfg",
                 "[TIMERS]\nGear:FF:Range:20:40\n[AIRCRAFT]\nOld:0:GEAR:0:0\nGear:1:GEAR:0:0\n[SCENERY]\n"
                 "Night:028C:Range:2:2\n[AIRCRAFT]\nGear:2:GEAR:0:0\nNose:0:GEAR:0:0\n Gear : 3:GEAR:0:0\n");
    LoadMacroLibraryEntriesNamed(state, {"Gear", "Night", "Missing"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"AIRCRAFT/Gear", "AIRCRAFT/Gear", "AIRCRAFT/Gear", "SCENERY/Night",
                                                 "TIMERS/Gear"}));
    // The third AIRCRAFT Gear is the padded line, so names are compared after trimming, and the
    // stored name and variable are trimmed too.
    EXPECT_EQ(state.library.entries[2], (MacroEntry{"AIRCRAFT", "Gear", "3", "GEAR", "0", "0"}));
    // A full load afterwards replaces the filtered list rather than adding to it, so Old and Nose
    // take their places.
    LoadMacroLibrary(state);
    EXPECT_EQ(Names(), (std::vector<std::string>{"AIRCRAFT/Old", "AIRCRAFT/Gear", "AIRCRAFT/Gear", "AIRCRAFT/Nose",
                                                 "AIRCRAFT/Gear", "SCENERY/Night", "TIMERS/Gear"}));
}

// The set a large file's lines are tested against: only its own names, whole,
// whatever their length; texts that share a name's length, ends or start are none of them.
TEST(NameSet, HoldsExactlyItsNames) {
    const std::string longName(300, 'x');
    // The set holds an empty name, a 300-character one and one containing a colon. Two names share
    // length 16 and the same ending.
    const NameSet names({"Gear", "", "Main 99999(Gear)", "Main 12345(Gear)", longName, "a:b"});
    for (const std::string& name : {std::string("Gear"), std::string(), std::string("Main 99999(Gear)"),
                                    std::string("Main 12345(Gear)"), longName, std::string("a:b")}) {
        EXPECT_TRUE(names.Contains(name)) << name.size();
    }
    for (const std::string& text : {std::string("gear"), std::string("Gea"), std::string("Gears"),
                                    std::string("Main 99998(Gear)"), std::string("Main 9999X(Gear)"),
                                    std::string(299, 'x'), std::string(301, 'x'), longName + "y", std::string("a")}) {
        EXPECT_FALSE(names.Contains(text)) << text;
    }
    // Lengths lists each distinct length once, in first-seen order: 4, 0, then 16 for both Main
    // names, 300 and 3.
    EXPECT_EQ(names.Lengths(), (std::vector<std::size_t>{4, 0, 16, 300, 3}));
}

// A library saved by Notepad: a byte-order mark before its first line, CR LF.
// It loads, and an edit adds its line and leaves every other byte as it was.
TEST_F(MacroLibraryTest, ALibrarySavedByNotepadLoadsAndIsRewrittenByteForByte) {
    // The load succeeds and yields Lights, so the byte-order mark in front of the first header
    // does not stop that header from being recognized.
    const std::string before =
        "\xEF\xBB\xBF[AIRCRAFT]\r\nLights:0BC8:And:0004:0\r\n\r\n[SCENERY]\r\n"
        "Night:028C:Range:1:2\r\n\r\n[TIMERS]\r\n";
    folder.Write("quorvel.cfg", before);
    LoadMacroLibrary(state);
    ASSERT_EQ(state.library.entries.size(), 2u);
    EXPECT_EQ(state.library.entries[0].name, "Lights");
    // The new Dawn line lands right after the SCENERY header, ahead of Night, and ends in CR LF
    // like its neighbours. Every other byte, the mark included, is unchanged.
    ASSERT_TRUE(RewriteLibrarySection(state, "[SCENERY]", "Dawn:028C:And:8:0", "Dawn:"));
    EXPECT_EQ(folder.Read("quorvel.cfg"),
              "\xEF\xBB\xBF[AIRCRAFT]\r\nLights:0BC8:And:0004:0\r\n\r\n[SCENERY]\r\n"
              "Dawn:028C:And:8:0\r\nNight:028C:Range:1:2\r\n\r\n[TIMERS]\r\n");
    // With no new line, the AIRCRAFT entry starting with "Lights:" is removed, while the blank
    // line after it and the mark stay.
    ASSERT_TRUE(RewriteLibrarySection(state, "[AIRCRAFT]", std::nullopt, "Lights:"));
    EXPECT_TRUE(folder.Read("quorvel.cfg").starts_with("\xEF\xBB\xBF[AIRCRAFT]\r\n\r\n[SCENERY]\r\n"));
}

TEST_F(MacroLibraryTest, MissingOrUnreadableLibraryIsNotFound) {
    // Missing, a FIFO (never waited on), a link to an endless device, too large a file, a link loop.
    struct Case {
        std::function<void(const std::filesystem::path&)> make;
        const char* cause;
    };
    const std::vector<Case> cases = {
        {[](const std::filesystem::path&) {}, "not found"},
        {[](const std::filesystem::path& file) {
             std::ofstream(file) << "[AIRCRAFT]\n";
             // The file is grown to one byte over kMaxReadableFileSize; its content begins with a
             // valid header, so only the size can cause the failure.
             std::filesystem::resize_file(file, kMaxReadableFileSize + 1);
         },
         "too large"},
#ifndef _WIN32  // Windows has neither FIFOs nor devices in its folders, and Wine makes no links.
        {[](const std::filesystem::path& file) { mkfifo(file.c_str(), 0600); }, "not a regular file"},
        {[](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "not a regular file"},
        {[](const std::filesystem::path& file) { std::filesystem::create_symlink(file, file); }, "link loop"},
#endif
    };
    for (const auto& c : cases) {
        // The previous case's file or link is removed first; std::filesystem::remove acts on a
        // link itself, not on its target.
        std::filesystem::remove(folder.path() / "quorvel.cfg");
        c.make(folder.path() / "quorvel.cfg");
        try {
            LoadMacroLibrary(state);
            // Reaching this line means the load did not throw, which fails the case.
            ADD_FAILURE() << "loaded";
        } catch (const FatalError& error) {
            // "quorvel.cfg File not Found" only when it is not there.
            const std::string line = (folder.path() / "quorvel.cfg").string() + ": " + c.cause;
            EXPECT_EQ(error.message(),
                      (Message{std::string(c.cause) == "not found" ? "quorvel.cfg File not Found\n" + line : line,
                               "File Error", MessageIcon::Error}));
        }
    }
}

}  // namespace
}  // namespace quorvel

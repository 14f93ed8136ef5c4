/*
 * Checks start-up against a program folder. The shipped library, copied in from the assets folder,
 * loads with one prompt, unique names and known entries. Start-up resets the settings but keeps
 * the FSDS path. A missing library ends with a not-found message and writes no quorvel.ini. The
 * path prompt returns on each start until a path is written, but a reload skips it. Each test
 * builds its own temporary folder, a recorder of shown messages and an AppState bound to that
 * recorder, then runs StartUp through RunGuarded or calls it directly to read its outcome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/app_state.h"
#include "core/fatal_error.h"
#include "core/startup.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::MessageRecorder;
using testing::TempProgramFolder;

TEST(ShippedLibrary, LoadsSilentlyWithItsSpecialsScenesAndTimers) {
    TempProgramFolder folder;
    // The copy is the library file that ships, so the counts and entries below check that file
    // rather than a text written by the test.
    std::filesystem::copy_file(std::filesystem::path(QUORVEL_ASSETS_DIR) / "quorvel.cfg",
                               folder.path() / "quorvel.cfg");
    MessageRecorder messages;
    AppState state{messages};
    state.programFolder = folder.path();
    SettingsView view;
    EXPECT_TRUE(RunGuarded(messages, [&] { StartUp(state, view); }));
    EXPECT_EQ(messages.shown.size(), 1u);  // only the first-start path prompt

    std::set<std::string> names;
    int specials = 0;
    for (const auto& entry : state.library.entries) {
        // set::insert gives false as its second member when the name is already present, so each
        // repeated name fails once and is printed.
        EXPECT_TRUE(names.insert(entry.name).second) << "twice: " << entry.name;
        // rfind with a start of 0 only matches at the front, so this counts every macro type that
        // begins with SPECIAL, such as SPECIALR.
        if (entry.macroType.rfind("SPECIAL", 0) == 0) ++specials;
    }
    EXPECT_EQ(specials, 13);
    // ASSERT stops the test on a null pointer before the dereference in the next check.
    ASSERT_NE(state.library.Find("Thrust Reversers(Special)"), nullptr);
    EXPECT_EQ(*state.library.Find("Thrust Reversers(Special)"),
              (MacroEntry{"AIRCRAFT", "Thrust Reversers(Special)", "088C", "SPECIALR", "-4096", "-1"}));
    EXPECT_EQ(*state.library.Find("Dusk or Night"), (MacroEntry{"SCENERY", "Dusk or Night", "028C", "And", "6", "0"}));
    EXPECT_EQ(*state.library.Find("Beacon 1s(Timer)"),
              (MacroEntry{"TIMERS", "Beacon 1s(Timer)", "FF", "Range", "20", "40"}));
}

TEST(StartUp, ResetsTheSettingsButKeepsTheFsdsPath) {
    TempProgramFolder folder;
    // Three empty section headers with CR LF ends are enough of a library for start-up to succeed.
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\n[SCENERY]\r\n[TIMERS]\r\n");
    MessageRecorder messages;
    AppState state{messages};
    state.programFolder = folder.path();
    state.settings.fsdsPath = "/opt/fsds";
    state.settings.lastGearName = "Main";
    SettingsView view;
    EXPECT_TRUE(RunGuarded(messages, [&] { StartUp(state, view); }));
    // The stored gear name is replaced by the reset value, while the FSDS path set before start-up
    // survives.
    EXPECT_EQ(state.settings.lastGearName, "My Gear");
    EXPECT_EQ(state.settings.fsdsPath, "/opt/fsds");
}

TEST(StartUp, WithoutALibraryShowsNotFoundAndEndsBeforeTheSettings) {
    TempProgramFolder folder;
    MessageRecorder messages;
    AppState state{messages};
    state.programFolder = folder.path();
    SettingsView view;
    // StartUp ends in a fatal error here, so RunGuarded gives false after showing the error once.
    EXPECT_FALSE(RunGuarded(messages, [&] { StartUp(state, view); }));
    EXPECT_EQ(messages.shown,
              std::vector<Message>{
                  (Message{"quorvel.cfg File not Found\n" + (folder.path() / "quorvel.cfg").string() + ": not found",
                           "File Error", MessageIcon::Error})});
    // No settings file is written, which shows that start-up ended before reaching the settings.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "quorvel.ini"));
}

TEST(StartUp, AStartWithoutAnFsdsPathPromptsAgainAndAReloadDoesNot) {
    TempProgramFolder folder;
    folder.Write("quorvel.cfg", "[AIRCRAFT]\r\n[SCENERY]\r\n[TIMERS]\r\n");
    MessageRecorder messages;
    AppState state{messages};
    state.programFolder = folder.path();
    SettingsView view;
    ASSERT_TRUE(RunGuarded(messages, [&] { StartUp(state, view); }));
    // The trailing space is part of the message text, and the comparison is exact.
    const Message prompt{"You will need to set the path for FSDS ", "Set Paths", MessageIcon::Warning};
    EXPECT_EQ(messages.shown, std::vector<Message>{prompt});

    // The user closed the program instead of choosing a folder: the next start asks again.
    AppState next{messages};
    // A fresh AppState on the same folder plays the next start, and the folder still holds no FSDS
    // path.
    next.programFolder = folder.path();
    messages.shown.clear();
    EXPECT_EQ(StartUp(next, view), ReadSettingsOutcome::PathPromptShown);
    EXPECT_EQ(messages.shown, std::vector<Message>{prompt});
    EXPECT_TRUE(next.pathPromptPending);

    messages.shown.clear();
    // A reload with WriteSettingsFirst::No shows no prompt even though the path is still empty.
    ReloadLibraryAndSettings(next, WriteSettingsFirst::No);
    EXPECT_TRUE(messages.shown.empty());

    next.settings.fsdsPath = "/fsds";
    // Once a path is written to the settings file, a third start applies the settings and shows
    // nothing.
    ASSERT_TRUE(WriteSettings(next));
    AppState third{messages};
    third.programFolder = folder.path();
    EXPECT_EQ(StartUp(third, view), ReadSettingsOutcome::Applied);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace quorvel

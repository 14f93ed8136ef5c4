/*
 * Tests reading and writing quorvel.ini, the settings file kept in state.programFolder.
 * WriteSettings lays out a fixed 28-line CR LF file from state.settings. ReadSettings parses it
 * back, updates the settings and pushes check box and option values to a SettingsView. It reports
 * whether the values were applied, a path prompt was shown or the file was unreadable.
 * SettingsFileIsComplete tells whether every key leads a line. A missing file or key makes
 * ReadSettings prompt for the FSDS path and write a complete file, while an unreadable file is
 * reported and never overwritten.
 */
#include "core/settings.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include <regex>

#include "core/app_state.h"
#include "core/text_file.h"
#include "support/failure_of.h"
#include "support/message_recorder.h"
#include "support/no_permission_override.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::MessageRecorder;
using testing::TempProgramFolder;

// Records what the reader asks of the windows, in order.
class RecordingView : public SettingsView {
public:
    // Each call appends one string, so a test compares the whole ordered list of what ReadSettings
    // did to the view; controls show as their integer values.
    void SetCheckBox(SettingControl control, bool checked) override {
        calls.push_back("box " + std::to_string(static_cast<int>(control)) + (checked ? " on" : " off"));
    }
    void SelectOption(SettingControl control, int option) override {
        calls.push_back("option " + std::to_string(static_cast<int>(control)) + " " + std::to_string(option));
    }
    void ShowMainWindow() override { calls.push_back("show main"); }
    void OpenFsdsPathDialog() override { calls.push_back("fsds dialog"); }

    std::vector<std::string> calls;
};

// The prompt text ends in a blank, and messages are compared exactly.
const Message kPrompt{"You will need to set the path for FSDS ", "Set Paths", MessageIcon::Warning};

class SettingsTest : public ::testing::Test {
protected:
    // Reads and writes go to the temporary folder of each test.
    void SetUp() override { state.programFolder = folder.path(); }

    TempProgramFolder folder;
    MessageRecorder messages;
    AppState state{messages};
    RecordingView view;
};

TEST_F(SettingsTest, WritesTheTwentyEightLineLayout) {
    // Only the two paths are set; every other field keeps its default, which is what the expected
    // lines show.
    state.settings.fsdsPath = "/opt/FSDS";
    state.settings.modelPath = "/models/plane.mdl";
    ASSERT_TRUE(WriteSettings(state));
    const auto lines = ReadTextLines(folder.path() / "quorvel.ini");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 28u);
    EXPECT_EQ((*lines)[0], ";Quorvel Ini file");
    // The short date, two blanks, the time (the C locale's forms under test).
    EXPECT_TRUE(std::regex_match((*lines)[1], std::regex(R"(;Created \d\d/\d\d/\d\d  \d\d:\d\d:\d\d)"))) << (*lines)[1];
    const std::vector<std::string> rest(lines->begin() + 2, lines->end());
    // Blank lines hold a single space. Values start after 21 characters in PATHS and OPTIONS, and
    // after 22 in MOTIONS.
    EXPECT_EQ(rest, (std::vector<std::string>{" ",
                                              " ",
                                              " ",
                                              "[PATHS]",
                                              ".FSDSPATH            /opt/FSDS",
                                              ".FS2KPATH            /models/plane.mdl",
                                              " ",
                                              " ",
                                              "[OPTIONS]",
                                              ".SENDTOSDLFOLDER     YES",
                                              ".ADDTOVARPRESETS     YES",
                                              " ",
                                              " ",
                                              " ",
                                              "[MOTIONS]",
                                              ".LOADSURFACE          NO",
                                              ".SURFACENAME          My Surface",
                                              ".SURFACETYPE          1",
                                              ".LOADMOTION           NO",
                                              ".MOTIONNAME           My Motion",
                                              ".MOTIONTYPE           1",
                                              ".LOADGEAR             NO",
                                              ".GEARNAME             My Gear",
                                              ".LOADWHEEL            NO",
                                              ".WHEELNAME            My Wheel",
                                              ".SPECIALNAME          My Special Macro"}));
    std::string everyLineWithCrLf;
    // The file is rebuilt from the read lines with CR LF after each one, the last included.
    // Comparing raw bytes then checks the line endings and that nothing else is present.
    for (const auto& line : *lines) everyLineWithCrLf += line + "\r\n";
    EXPECT_EQ(folder.Read("quorvel.ini"), everyLineWithCrLf);
}

TEST_F(SettingsTest, RoundTripKeepsEveryValue) {
    Settings& s = state.settings;
    // The values follow the field order of Settings. The edge cases are an empty FSDS path, a
    // value of "maybe", and a name with blanks around and inside it.
    s = Settings{
        "",  "/m/a b.mdl", "NO",        "maybe", "YES",        "My Tail Surface", "7", "YES", " inner  blanks ",
        "3", "YES",        "Main Gear", "NO",    "Nose Wheel", "Hook(Special)"};
    const Settings written = s;
    ASSERT_TRUE(WriteSettings(state));
    // The file written by WriteSettings holds every key, so it counts as complete.
    EXPECT_TRUE(SettingsFileIsComplete(state));
    // Clearing the settings first shows that the values really come from the file.
    state.settings = Settings{};
    EXPECT_EQ(ReadSettings(state, view), ReadSettingsOutcome::Applied);
    Settings expected = written;
    expected.lastMotionName = "inner  blanks";  // surrounding blanks do not survive
    EXPECT_EQ(state.settings, expected);
    EXPECT_TRUE(messages.shown.empty());
    // The "maybe" value gives its box no call, which is why box 1 is absent. The two numeric
    // values select options 7 and 3.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"box 0 off", "box 2 off", "box 4 on", "option 5 7", "option 6 3",
                                                    "box 7 on", "box 8 on", "box 9 off"}));
}

// A quorvel.ini as a Windows editor leaves it: drive letters and backslashes,
// CR LF, and names in Windows-1252 ("Fen\xEAtre", "M\xE9t\xE9o"), which are
// bytes to the program and come back as they were, on every system.
TEST_F(SettingsTest, AFileWrittenOnWindowsIsReadAndWrittenBackByteForByte) {
    // Only the Created line may differ on write, since the header is regenerated. Everything after
    // it must come back unchanged, backslashes, CR LF and non-ASCII bytes included.
    const std::string windowsIni =
        ";Quorvel Ini file\r\n;Created 13.12.2026  09:41:07\r\n \r\n \r\n \r\n[PATHS]\r\n"
        ".FSDSPATH            C:\\Program Files\\FSDS2\r\n"
        ".FS2KPATH            D:\\FS2000\\Aircraft\\M\xE9t\xE9o\\model\\plane.mdl\r\n \r\n \r\n[OPTIONS]\r\n"
        ".SENDTOSDLFOLDER     YES\r\n.ADDTOVARPRESETS     NO\r\n \r\n \r\n \r\n[MOTIONS]\r\n"
        ".LOADSURFACE          NO\r\n.SURFACENAME          Volet gauche\r\n.SURFACETYPE          2\r\n"
        ".LOADMOTION           NO\r\n.MOTIONNAME           Fen\xEAtre\r\n.MOTIONTYPE           1\r\n"
        ".LOADGEAR             NO\r\n.GEARNAME             My Gear\r\n.LOADWHEEL            NO\r\n"
        ".WHEELNAME            My Wheel\r\n.SPECIALNAME          Feux \xE0 \xE9"
        "clats(Special)\r\n";
    folder.Write("quorvel.ini", windowsIni);
    EXPECT_EQ(ReadSettings(state, view), ReadSettingsOutcome::Applied);
    EXPECT_EQ(state.settings.fsdsPath, "C:\\Program Files\\FSDS2");
    EXPECT_EQ(state.settings.modelPath, "D:\\FS2000\\Aircraft\\M\xE9t\xE9o\\model\\plane.mdl");
    EXPECT_EQ(state.settings.lastMotionName, "Fen\xEAtre");
    ASSERT_TRUE(WriteSettings(state));
    const std::string written = folder.Read("quorvel.ini");
    // Comparison starts at the CR LF that ends the Created line, so the two header lines are
    // skipped.
    const auto afterCreated = [](const std::string& text) { return text.substr(text.find("\r\n \r\n")); };
    EXPECT_EQ(afterCreated(written), afterCreated(windowsIni));
    // The header is regenerated rather than copied, so only its fixed start is checked.
    EXPECT_TRUE(written.starts_with(";Quorvel Ini file\r\n;Created "));
}

TEST_F(SettingsTest, KeysStandAnywhereAndTheLastLineWins) {
    std::string content;
    // Keys come nearly in reverse layout order, with a stray section, padding, a leading blank and
    // an empty value. GEARNAME appears twice.
    for (const char* line : {".GEARNAME First", "[X]", ".SPECIALNAME S", ".LOADWHEEL YES", ".WHEELNAME W",
                             ".LOADGEAR NO", ".GEARNAME    Second  ", ".MOTIONTYPE 9", ".LOADMOTION NO",
                             ".MOTIONNAME M", ".SURFACETYPE 9", ".LOADSURFACE x", ".SURFACENAME S",
                             ".ADDTOVARPRESETS YES", ".SENDTOSDLFOLDER        NO", "  .FSDSPATH /f", ".FS2KPATH"}) {
        content += std::string(line) + "\n";
    }
    folder.Write("quorvel.ini", content);
    // All 15 keys are present, so the values are applied even without the header and the usual
    // layout.
    EXPECT_EQ(ReadSettings(state, view), ReadSettingsOutcome::Applied);
    // The later GEARNAME wins, and its trailing blanks are dropped.
    EXPECT_EQ(state.settings.lastGearName, "Second");
    EXPECT_EQ(state.settings.sendToSdlFolder, "NO");
    // A key preceded by blanks is still recognized.
    EXPECT_EQ(state.settings.fsdsPath, "/f");
    // A key line with no value sets the value to empty.
    EXPECT_EQ(state.settings.modelPath, "");
    // "x" leaves its box alone, "9" leaves the options alone.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"box 0 off", "box 1 on", "box 2 off", "box 3 on", "box 7 off",
                                                    "box 8 off", "box 9 on"}));
}

TEST_F(SettingsTest, KeysInsideNamesReadBackAsWritten) {
    state.settings.fsdsPath = "/opt/FSDS";
    // These names contain key text inside or as the whole value. Keys are recognized only where
    // they lead a line, so the names read back unchanged.
    state.settings.lastSpecialName = "Gear.FSDSPATH test";
    state.settings.lastWheelName = "Nose.GEARNAME";
    state.settings.lastSurfaceName = ".SENDTOSDLFOLDER";
    const Settings written = state.settings;
    ASSERT_TRUE(WriteSettings(state));
    state.settings = Settings{};
    EXPECT_EQ(ReadSettings(state, view), ReadSettingsOutcome::Applied);
    EXPECT_EQ(state.settings, written);

    // A file that names a key only inside another line is incomplete.
    folder.Write("quorvel.ini", "x .FSDSPATH /f\r\n");
    EXPECT_FALSE(SettingsFileIsComplete(state));
}

TEST_F(SettingsTest, MissingKeyStopsTheWalkAndPrompts) {
    ASSERT_TRUE(WriteSettings(state));
    // A full default file is edited line by line. MOTIONNAME is dropped, the surface and gear
    // names become Changed, /fsds is appended to the empty FSDS path, and SENDTOSDLFOLDER and
    // SURFACETYPE get new values.
    auto lines = *ReadTextLines(folder.path() / "quorvel.ini");
    std::string content;
    for (const auto& line : lines) {
        if (line.find(".MOTIONNAME") != std::string::npos) continue;
        std::string changed = line;
        for (const char* value : {"My Surface", "My Gear"}) {
            if (const auto at = changed.find(value); at != std::string::npos)
                changed = changed.substr(0, at) + "Changed";
        }
        // rfind at position 0 is a starts-with test. The default FSDS path is empty, so the
        // appended text becomes the whole value.
        if (changed.rfind(".FSDSPATH", 0) == 0) changed += "/fsds";
        if (changed.rfind(".SENDTOSDLFOLDER", 0) == 0) changed = ".SENDTOSDLFOLDER NO";
        if (changed.rfind(".SURFACETYPE", 0) == 0) changed = ".SURFACETYPE 4";
        content += changed + "\r\n";
    }
    folder.Write("quorvel.ini", content);
    EXPECT_FALSE(SettingsFileIsComplete(state));
    // Resetting first lets values read from the file be told apart from defaults that remain.
    ResetSettingsToDefaults(state.settings);

    // Reading stops at the first missing key, MOTIONNAME. Keys before it in the layout take the
    // file's values, and those after it keep their defaults, so the gear name stays My Gear
    // although the file says Changed.
    EXPECT_EQ(ReadSettings(state, view), ReadSettingsOutcome::PathPromptShown);
    EXPECT_EQ(state.settings.fsdsPath, "/fsds");
    EXPECT_EQ(state.settings.sendToSdlFolder, "NO");
    EXPECT_EQ(state.settings.lastSurfaceName, "Changed");
    EXPECT_EQ(state.settings.lastSurfaceType, "4");
    EXPECT_EQ(state.settings.lastGearName, "My Gear");  // after the stop: default kept
    EXPECT_EQ(messages.shown, std::vector<Message>{kPrompt});
    // When the walk stops, no check box or option calls are made. The view is only told to show
    // the main window, then to open the FSDS path dialog.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"show main", "fsds dialog"}));
    EXPECT_TRUE(state.pathPromptPending);
    // The prompt writes a complete file at once.
    EXPECT_EQ(ReadTextLines(folder.path() / "quorvel.ini")->size(), 28u);
}

TEST_F(SettingsTest, MissingFileWritesDefaultsWithAnEmptyFsdsPath) {
    // No file exists yet, so it cannot be complete.
    EXPECT_FALSE(SettingsFileIsComplete(state));
    EXPECT_EQ(ReadSettings(state, view), ReadSettingsOutcome::PathPromptShown);
    EXPECT_EQ(messages.shown, std::vector<Message>{kPrompt});
    const auto lines = *ReadTextLines(folder.path() / "quorvel.ini");
    EXPECT_EQ(lines[6], ".FSDSPATH            ");
    state.settings.lastWheelName = "";
    // The file just written is complete, so a second read applies it and brings back the default
    // wheel name over the cleared one.
    EXPECT_EQ(ReadSettings(state, view), ReadSettingsOutcome::Applied);
    EXPECT_EQ(state.settings.lastWheelName, "My Wheel");
}

// A quorvel.ini that cannot be read, with no permission or because a device
// stands in its place, is reported and left as it is: no prompt, no defaults
// written over it, neither now nor at a later write.
TEST_F(SettingsTest, AFileThatCannotBeReadIsReportedAndNeverOverwritten) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no device nodes, and no mode bits that take away the right to read a file";
#else
    state.settings.fsdsPath = "/opt/FSDS";
    ASSERT_TRUE(WriteSettings(state));
    const std::string kept = folder.Read("quorvel.ini");
    // Creating a device node needs root, and the assertion message says so when it fails.
    ASSERT_EQ(mknod((folder.path() / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << "needs root";
    // Shared check for both causes. The settings are reset and the FSDS path cleared, so any file
    // written over the original would differ from the kept copy. The read must report Unreadable
    // with one warning and leave the view and the prompt flag alone.
    const auto readAndWrite = [&](const char* cause) {
        SCOPED_TRACE(cause);
        messages.shown.clear();
        view.calls.clear();
        ResetSettingsToDefaults(state.settings);
        state.settings.fsdsPath.clear();
        EXPECT_EQ(ReadSettings(state, view), ReadSettingsOutcome::Unreadable);
        const Message expected{
            "The settings file could not be read. It is left as it is, and the settings of this "
            "run are not saved until it can be read.\n" +
                (folder.path() / "quorvel.ini").string() + ": " + cause,
            "Settings Error", MessageIcon::Warning};
        EXPECT_EQ(messages.shown, std::vector<Message>{expected});
        EXPECT_TRUE(view.calls.empty());
        EXPECT_FALSE(state.pathPromptPending);
        // A later WriteSettings must refuse the file it could not read. Its failure names a read,
        // with the same cause.
        const FileFailure failure = testing::FailureOf(WriteSettings(state));
        EXPECT_EQ(failure.cause, cause);
        EXPECT_EQ(failure.operation, FileOperation::Read);
    };
    // Mode 0 takes away the right to read; the override object lives only for the block that
    // expects the "no permission" cause.
    chmod((folder.path() / "quorvel.ini").c_str(), 0);
    {
        testing::NoPermissionOverride asAUser;
        readAndWrite("no permission");
    }
    // The bytes match those written at the start, so neither the read nor the refused write
    // changed the file.
    EXPECT_EQ(folder.Read("quorvel.ini"), kept);

    std::filesystem::remove(folder.path() / "quorvel.ini");
    // The settings file is replaced by a link to the device node, which gives the "not a regular
    // file" cause.
    std::filesystem::create_symlink(folder.path() / "device", folder.path() / "quorvel.ini");
    readAndWrite("not a regular file");
    // The device itself must still be a character device, so nothing was written through the link.
    EXPECT_EQ(std::filesystem::symlink_status(folder.path() / "device").type(), std::filesystem::file_type::character);
#endif
}

}  // namespace
}  // namespace quorvel

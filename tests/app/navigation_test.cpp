/*
 * Tests the picture's pointer logic and the two exits without any window. PicturePointer maps a
 * point in design units to a tooltip and an active flag, and turns a click into the commands of
 * the zone at the last point moved to, filtered by an availability check. PicturePointAt converts
 * a pixel position on a picture of any size into those design units. ExitByPicture and ExitByMenu
 * must write quorvel.ini before their leaving step runs, and must report any write that fails or
 * stays unconfirmed without stopping.
 */
#include "app/navigation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/text_file.h"
#include "support/message_recorder.h"
#include "support/no_permission_override.h"
#include "support/rewrite_faults.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::MessageRecorder;
using testing::TempProgramFolder;

// An availability check that accepts every command, so every zone is active.
bool Everything(ShellCommand) { return true; }

// A point in design units and the tooltip expected there; the aircraft zone, for one, lies
// strictly between 3000 and 5500 across and 3000 and 4000 down, so 3000.5 is inside and 3000 is
// not.
struct ZoneCase {
    float x, y;
    const char* tooltip;  // empty: no zone
};

// Each zone's inside and the points on its four edges, which lie outside.
const ZoneCase kZoneCases[] = {
    {4000, 3500, "Build an Aircraft SDL"},
    {3000, 3500, ""},
    {5500, 3500, ""},
    {4000, 3000, ""},
    {4000, 4000, ""},
    {3000.5f, 3000.5f, "Build an Aircraft SDL"},
    {1000, 800, "Exit Quorvel"},
    {50, 800, ""},
    {2500, 800, ""},
    {1000, 50, ""},
    {1000, 1500, ""},
    {9000, 3000, "Set FSDS Path"},
    {8000, 3000, ""},
    {9600, 3000, ""},
    {9000, 2500, ""},
    {9000, 4000, ""},
    {500, 3000, "Build a Scenery SDL"},
    {50, 3000, ""},
    {1000, 3000, ""},
    {500, 2100, ""},
    {500, 4200, ""},
    {7000, 1500, "Build a Custom Timer"},
    {6000, 1500, ""},
    {7700, 1500, ""},
    {7000, 800, ""},
    {7000, 2500, ""},
    {5200, 4500, "Build a Rotating Retracting Gear"},
    {4900, 4500, ""},
    {5600, 4500, ""},
    {5200, 4100, ""},
    {5200, 4800, ""},
    {7500, 4200, "Build a Custom Motion"},
    {7230, 4200, ""},
    {7800, 4200, ""},
    {7500, 3750, ""},
    {7500, 4700, ""},
    {2000, 4000, "Build a Control Surface Motion"},
    {1395, 4000, ""},
    {2800, 4000, ""},
    {2000, 3300, ""},
    {2000, 4400, ""},
    {0, 0, ""},
    {9734, 7094, ""},
};

TEST(PicturePointerTest, ZonesAreOpenOnEveryEdge) {
    for (const ZoneCase& c : kZoneCases) {
        // A new pointer for each case, so no earlier position can answer the click.
        PicturePointer pointer(Everything);
        const PointerLook look = pointer.MoveTo({c.x, c.y});
        // An empty tooltip expects an inactive look and a click that returns no command; a point
        // inside a zone expects exactly one command.
        const bool inZone = *c.tooltip != '\0';
        EXPECT_EQ(look, (PointerLook{c.tooltip, inZone})) << c.x << "," << c.y;
        EXPECT_EQ(pointer.Click().size(), inZone ? 1u : 0u) << c.x << "," << c.y;
    }
}

TEST(PicturePointerTest, ClickRunsTheZoneOfTheLastPosition) {
    PicturePointer pointer(Everything);
    EXPECT_TRUE(pointer.Click().empty()) << "before any movement the position is 0,0";

    pointer.MoveTo({9000, 3000});
    EXPECT_EQ(pointer.Click(), std::vector{ShellCommand::OpenFsdsBrowser});
    EXPECT_EQ(pointer.Click(), std::vector{ShellCommand::OpenFsdsBrowser}) << "the position is kept";

    pointer.MoveTo({1000, 800});
    EXPECT_EQ(pointer.Click(), std::vector{ShellCommand::ExitByPicture});
}

TEST(PicturePointerTest, LeavingAZoneEmptiesTheTooltipAndRestoresThePointer) {
    PicturePointer pointer(Everything);
    EXPECT_EQ(pointer.MoveTo({7000, 1500}), (PointerLook{"Build a Custom Timer", true}));
    EXPECT_EQ(pointer.MoveTo({3000, 3500}), PointerLook{});
    EXPECT_TRUE(pointer.Click().empty());
}

TEST(PicturePointerTest, AZoneWithoutItsWindowSaysSoAndDoesNothing) {
    // Only the aircraft command is unavailable; its zone still names itself, with a suffix, but is
    // inactive, and its click returns nothing.
    PicturePointer pointer([](ShellCommand command) { return command != ShellCommand::OpenBuildAirSdl; });
    EXPECT_EQ(pointer.MoveTo({4000, 3500}), (PointerLook{"Build an Aircraft SDL (not available yet)", false}));
    EXPECT_TRUE(pointer.Click().empty());
}

TEST(PicturePointerTest, ZonesStayInPlaceOnAResizedPicture) {
    // The same spot of the tower on the picture at its design size and stretched to twice that.
    const PicturePoint designed = PicturePointAt(466.7, 100, 649, 473);
    const PicturePoint stretched = PicturePointAt(933.4, 200, 1298, 946);
    EXPECT_NEAR(designed.x, 7000, 1);
    EXPECT_NEAR(designed.y, 1500, 1);
    EXPECT_NEAR(stretched.x, designed.x, 0.01);
    EXPECT_NEAR(stretched.y, designed.y, 0.01);
    PicturePointer pointer(Everything);
    EXPECT_EQ(pointer.MoveTo(stretched).tooltip, "Build a Custom Timer");
}

class ExitTest : public ::testing::Test {
protected:
    // Points the state at the fixture's temporary folder, where the exits write quorvel.ini.
    void SetUp() override { state.programFolder = folder.path(); }
    bool SettingsWritten() const { return std::filesystem::exists(folder.path() / "quorvel.ini"); }

    // Members are built in declaration order: the state takes the recorder, and the lists take the
    // state.
    TempProgramFolder folder;
    MessageRecorder messages;
    AppState state{messages};
    BuildLists lists{state};
};

TEST_F(ExitTest, BothExitsWriteTheSettingsBeforeLeaving) {
    bool writtenFirst = false;
    // The leaving step records whether the file already exists when it runs, which proves the
    // write came first.
    ExitByPicture(state, lists, [&] { writtenFirst = SettingsWritten(); });
    EXPECT_TRUE(writtenFirst);

    std::filesystem::remove(folder.path() / "quorvel.ini");
    writtenFirst = false;
    ExitByMenu(state, lists, [&] { writtenFirst = SettingsWritten(); });
    EXPECT_TRUE(writtenFirst);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExitTest, SettingsThatCannotBeWrittenAreReportedAndTheExitGoesOn) {
    // A directory in the file's place makes the write fail; the leaving step must still run, and
    // one warning must name the path.
    std::filesystem::create_directory(folder.path() / "quorvel.ini");
    bool ended = false;
    ExitByPicture(state, lists, [&] { ended = true; });
    EXPECT_TRUE(ended);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], (Message{"The settings could not be written to quorvel.ini.\n" +
                                              (folder.path() / "quorvel.ini").string() + ": not a regular file",
                                          "Quorvel", MessageIcon::Warning}));
}

// A read-only quorvel.ini is left alone and named; one whose new content is
// in place with its flush unconfirmed is named as holding it.
TEST_F(ExitTest, TheExitSaysWhatItsSettingsWriteLeftOnDisk) {
    namespace fs = std::filesystem;
    const fs::path ini = folder.path() / "quorvel.ini";
    folder.Write("quorvel.ini", "old");
    // Read-only for its owner; the write inside the NoPermissionOverride scope must fail and leave
    // the old content.
    fs::permissions(ini, fs::perms::owner_read);
    {
        const testing::NoPermissionOverride asAUser;
        ExitByPicture(state, lists, [] {});
    }
    // Write access is given back so the file can be read and the next exit can replace it.
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(folder.Read("quorvel.ini"), "old");
    // An empty entry separates the first exit's report from the second's in the compared list.
    messages.shown.push_back({});
    {
        // Under this fault the new content reaches the file, as the [PATHS] check shows, yet the
        // exit warns that the flush was not confirmed.
        const RewriteCallsOverride fault(testing::FaultAfterRename());
        ExitByPicture(state, lists, [] {});
    }
    EXPECT_NE(folder.Read("quorvel.ini").find("[PATHS]"), std::string::npos);
    EXPECT_EQ(messages.shown,
              (std::vector<Message>{
                  {"The settings could not be written to quorvel.ini.\n" + ini.string() + ": no permission", "Quorvel",
                   MessageIcon::Warning},
                  {},
                  {ini.string() + ": holds the new content, but its flush to disk was not confirmed: disk error",
                   "Quorvel", MessageIcon::Warning}}));
}

}  // namespace
}  // namespace quorvel

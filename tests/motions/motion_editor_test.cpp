/*
 * Exercises the motion editor operations for surfaces, custom motions, wheels and gear against
 * real files in the fixture folder: build, delete, load, initialise, clear and the keep-data
 * setting. Surface, Custom, Wheel and Gear fill forms with values that pass validation. Saying
 * builds the expected completion message, which names both files. Records and AircraftLines read
 * back what was stored. Tests compare shown and asked messages through the recorder, and check
 * file contents byte for byte after refusals and write failures. They also check FatalError on
 * missing files, and how settings reach quorvel.ini and the registered settings views.
 */
#include "motions/motion_editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/fatal_error.h"
#include "core/text_file.h"
#include "motion_editor_fixture.h"
#include "motions/custom_form.h"
#include "motions/gear_form.h"
#include "motions/surface_form.h"
#include "motions/wheel_form.h"
#include "support/no_permission_override.h"
#include "support/rewrite_faults.h"

namespace quorvel {
namespace {

using motion_editor::Side;

// The three field-error messages share their text and differ only in title, one per editor family.
const Message kSurfaceFieldError{"There are some fields left blank or incorrect", "Surface Field Error",
                                 MessageIcon::Warning};
const Message kMotionFieldError{"There are some fields left blank or incorrect", "Motion Field Error",
                                MessageIcon::Warning};
const Message kGearFieldError{"There are some fields left blank or incorrect", "Gear Field Error",
                              MessageIcon::Warning};
// The delete confirmation carries DefaultAnswer::No.
const Message kDeleteQuestion{"Are you sure you want to delete the selected macro ?", "Delete Macro",
                              MessageIcon::Warning, DefaultAnswer::No};

// The kind's message, then the entry and the two files it went to (or left, from the library first).
Message Saying(const std::filesystem::path& folder, Message message, const std::string& entry, bool built = true) {
    // Paths are built with the filesystem library so the expected text matches the platform's
    // separators.
    const std::string library = (folder / "quorvel.cfg").string();
    const std::string motions = (folder / "motions.dat").string();
    // A build names motions.dat first, and a removal names quorvel.cfg first.
    message.text += "\n" + entry +
                    (built ? " was written to " + motions + " and " + library
                           : " was removed from " + library + " and " + motions) +
                    ".";
    return message;
}

// Every numeric field is filled with a parseable value. Only x can be varied here, and other
// fields keep the form's defaults.
SurfaceForm Surface(const std::string& name, int type, const std::string& x = "0") {
    SurfaceForm form;
    form.name = name;
    form.type = type;
    form.x = x;
    form.y = "0.5";
    form.z = "-12.25";
    form.sweep = "5";
    form.bank = "0";
    return form;
}

// Axis 2 builds a CUSTOMH motion and axis 1 a CUSTOMP one, as the delete test shows. The variable
// 6E is a valid hex value.
CustomForm Custom(const std::string& name, int axis) {
    CustomForm form;
    form.name = name;
    form.axis = axis;
    form.x = "1";
    form.y = "0";
    form.z = "2.5";
    form.variable = "6E";
    form.left = "0";
    form.right = "90";
    form.partRotation = "0";
    return form;
}

// The steer bank is left as the form's default, which the refusal test blanks on purpose.
WheelForm Wheel(const std::string& name) {
    WheelForm form;
    form.name = name;
    form.x = "0.5";
    form.y = "-0.25";
    form.z = "3";
    form.spinBank = "0";
    form.steerPitch = "0";
    return form;
}

// Heading 10 appears in the generated GEAR record as its tenth field.
GearForm Gear(const std::string& name) {
    GearForm form;
    form.name = name;
    form.x = "1";
    form.y = "2";
    form.z = "3";
    form.heading = "10";
    form.bank = "0";
    return form;
}

// The ASSERT returns only from Select, so a missing name fails the test but leaves the selection
// unchanged.
void Select(motion_editor::EntryList& list, const std::string& name) {
    const auto at = std::find(list.names.begin(), list.names.end(), name);
    ASSERT_NE(at, list.names.end()) << name;
    list.selected = static_cast<int>(at - list.names.begin());
}

class MotionEditor : public testing::MotionEditorTest {
protected:
    // Only lines with 18 fields count as records, which drops the header and blank lines.
    std::vector<std::string> Records() const {
        std::vector<std::string> records;
        for (const auto& line : ReadTextLines(folder.path() / "motions.dat").value_or(std::vector<std::string>{})) {
            if (MotionRecordFieldCount(line) == 18) records.push_back(line);
        }
        return records;
    }
    // Takes the lines after the first one up to [SCENERY], which assumes [AIRCRAFT] is the file's
    // first line.
    std::vector<std::string> AircraftLines() const {
        auto lines = ReadTextLines(folder.path() / "quorvel.cfg").value_or(std::vector<std::string>{});
        const auto end = std::find(lines.begin(), lines.end(), "[SCENERY]");
        return {lines.begin() + 1, end};
    }
};

// The name is given with blanks around it and is built twice. The second build must replace the
// record and the entry, not add another.
TEST_F(MotionEditor, BuildingTailTwiceLeavesOneRecordAndOneEntryAndTellsTheUser) {
    SurfaceForm form = Surface("  Tail ", 1);
    BuildSurfaceMotion(state, form);
    form.x = "7";
    BuildSurfaceMotion(state, form);
    EXPECT_EQ(form.name, "Tail");
    // x = 7 in the single record shows that the second build's values replaced the first's.
    EXPECT_EQ(Records(), (std::vector<std::string>{"Tail(Elevator):ELEVATOR:7:0.5:-12.25:5:0:0:0:0:0:1:0:0:0:0:0:0:"}));
    // The new entry goes before the existing Gear Lights entry.
    EXPECT_EQ(AircraftLines(),
              (std::vector<std::string>{"Tail(Elevator):0:ELEVATOR:0:0", "Gear Lights:6E:Range:0:100"}));
    EXPECT_EQ(form.list.names, (std::vector<std::string>{"Tail(Elevator)"}));
    const Message built = Saying(folder.path(),
                                 {"Your new Surface has been added to the .cfg file and is now ready !",
                                  "Surface generation complete", MessageIcon::Information},
                                 "Tail(Elevator)");
    // Each build shows its own completion message.
    EXPECT_EQ(Shown(), (std::vector<Message>{built, built}));
    EXPECT_EQ(state.settings.lastSurfaceName, "Tail");
    // The key is padded with blanks to a fixed width before the value in quorvel.ini.
    EXPECT_NE(Read("quorvel.ini").find(".SURFACENAME          Tail\r\n"), std::string::npos);
}

TEST_F(MotionEditor, EachKindStoresItsEntryAndSaysSoInItsWords) {
    struct Row {
        std::function<void()> build;
        std::string entry;
        std::vector<Message> shown;
    };
    // Each row gives a kind's library entry and the messages it should show. Gear also shows a
    // reminder after its completion message.
    const Row rows[] = {
        {[this] {
             CustomForm form = Custom("Door", 2);
             BuildCustomMotion(state, form);
         },
         "Door(Custom):0:CUSTOMH:0:0",
         {Saying(folder.path(),
                 {"Your new Motion has been added to the .cfg file and is now ready !", "Motion generation complete",
                  MessageIcon::Information},
                 "Door(Custom)")}},
        {[this] {
             WheelForm form = Wheel("Nose");
             BuildWheelMotion(state, form);
         },
         "Nose(Wheel):0:WHEEL:0:0",
         {Saying(folder.path(),
                 {"Your new Spinning Wheel has been added to the .cfg file and is now ready !",
                  "Gear generation complete", MessageIcon::Information},
                 "Nose(Wheel)")}},
        {[this] {
             GearForm form = Gear("Main");
             BuildGearMotion(state, form);
         },
         "Main(Gear):0:GEAR:0:0",
         {Saying(folder.path(),
                 {"Your new Landing Gear has been added to the .cfg file and is now ready !",
                  "Gear generation complete", MessageIcon::Information},
                 "Main(Gear)"),
          {"Don't forget to modify the Landing Gear motion travels  after you have rebuilt your model with FSDS",
           "Reminder", MessageIcon::Warning}}},
    };
    for (const Row& row : rows) {
        // Messages are cleared per row so each row compares only its own build's output.
        messages.shown.clear();
        row.build();
        // front() works because each new entry is placed first in the [AIRCRAFT] section.
        EXPECT_EQ(AircraftLines().front(), row.entry);
        EXPECT_EQ(Shown(), row.shown);
    }
}

TEST_F(MotionEditor, DeletingElevatorTailKeepsRudderTailAndLeftTail) {
    // Three builds: the same name with another type, and another name with the same type, both of
    // which must survive the delete.
    for (auto [name, type] : {std::pair{"Tail", 1}, {"Tail", 2}, {"Left Tail", 1}}) {
        SurfaceForm form = Surface(name, type);
        BuildSurfaceMotion(state, form);
    }
    messages.shown.clear();
    SurfaceForm form = Surface("", 1);
    // Only Elevator entries are listed, which leaves out Tail(Rudder).
    form.list.Fill(motion_editor::EntriesOfShape(state, MacroShape::Elevator));
    EXPECT_EQ(form.list.names, (std::vector<std::string>{"Left Tail(Elevator)", "Tail(Elevator)"}));
    Select(form.list, "Tail(Elevator)");
    DeleteSurfaceMotion(state, form);

    // The question is asked once. With no answers queued in the recorder, the deletion goes ahead.
    EXPECT_EQ(messages.asked, (std::vector<Message>{kDeleteQuestion}));
    EXPECT_EQ(Shown(), (std::vector<Message>{Saying(folder.path(),
                                                    {"The Surface has been deleted from the .cfg file",
                                                     "Surface deletion complete", MessageIcon::Information},
                                                    "Tail(Elevator)", false)}));
    EXPECT_EQ(AircraftLines(), (std::vector<std::string>{"Left Tail(Elevator):0:ELEVATOR:0:0",
                                                         "Tail(Rudder):0:RUDDER:0:0", "Gear Lights:6E:Range:0:100"}));
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    // Records stay in build order, so Tail(Rudder) comes before Left Tail(Elevator).
    EXPECT_TRUE(records[0].starts_with("Tail(Rudder):RUDDER:"));
    EXPECT_TRUE(records[1].starts_with("Left Tail(Elevator):ELEVATOR:"));
    // The list is refilled after the delete without the removed entry.
    EXPECT_EQ(form.list.names, (std::vector<std::string>{"Left Tail(Elevator)"}));
}

TEST_F(MotionEditor, AnsweringNoOrSelectingNothingDeletesNothing) {
    GearForm form = Gear("Main");
    BuildGearMotion(state, form);
    const std::string library = Read("quorvel.cfg");
    const std::string motions = Read("motions.dat");
    messages.asked.clear();
    // Selection -1 means nothing is selected, and no question is asked.
    form.list.selected = -1;
    DeleteGearMotion(state, form);
    EXPECT_TRUE(messages.asked.empty());
    // The queued false answers the confirmation No, so both files must stay byte for byte.
    messages.answers = {false};
    Select(form.list, "Main(Gear)");
    DeleteGearMotion(state, form);
    EXPECT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(Read("quorvel.cfg"), library);
    EXPECT_EQ(Read("motions.dat"), motions);
}

// The library entry is removed before the missing motions.dat is found, and a FatalError then ends
// the delete.
TEST_F(MotionEditor, DeletingWithoutMotionsDatIsFatalAfterTheEntryWent) {
    WheelForm form = Wheel("Nose");
    BuildWheelMotion(state, form);
    std::filesystem::remove(folder.path() / "motions.dat");
    Select(form.list, "Nose(Wheel)");
    try {
        DeleteWheelMotion(state, form);
        FAIL() << "no fatal error";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), (Message{"Unable to find motions.dat file", "File Error", MessageIcon::Error}));
    }
    // The entry stays gone even though the delete threw.
    EXPECT_EQ(Read("quorvel.cfg").find("Nose(Wheel)"), std::string::npos);
}

TEST_F(MotionEditor, DeletingACustomMotionTakesOnlyItsOwnAxis) {
    // The same name is built on both axes, CUSTOMH first and then CUSTOMP.
    for (int axis : {2, 1}) {
        CustomForm form = Custom("Door", axis);
        BuildCustomMotion(state, form);
    }
    CustomForm form = Custom("", 2);
    // The form's axis 2 and the CustomH list pick only the CUSTOMH entry to delete.
    form.list.Fill(motion_editor::EntriesOfShape(state, MacroShape::CustomH));
    Select(form.list, "Door(Custom)");
    DeleteCustomMotion(state, form);
    EXPECT_EQ(AircraftLines(), (std::vector<std::string>{"Door(Custom):0:CUSTOMP:0:0", "Gear Lights:6E:Range:0:100"}));
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].starts_with("Door(Custom):CUSTOMP:"));
    EXPECT_EQ(Shown().back(), Saying(folder.path(),
                                     {"The Motion has been deleted from the .cfg file", "Motion deletion complete",
                                      MessageIcon::Information},
                                     "Door(Custom)", false));
}

// Every refusal shows the kind's field message and leaves the three files byte for byte.
TEST_F(MotionEditor, RefusedInputWritesNothing) {
    // A prior build ensures that all three files exist and already hold a Tail entry that a
    // refused build must not touch.
    SurfaceForm built = Surface("Tail", 1);
    BuildSurfaceMotion(state, built);
    messages.shown.clear();
    struct Row {
        const char* what;
        std::function<void()> build;
        Message expected;
    };
    // Each factory returns a closure that starts from a valid form, applies one change and builds,
    // so only that change can cause the refusal.
    const auto surface = [this](const std::function<void(SurfaceForm&)>& change) {
        return [this, change] {
            SurfaceForm form = Surface("Tail", 1);
            change(form);
            BuildSurfaceMotion(state, form);
        };
    };
    const auto custom = [this](const std::function<void(CustomForm&)>& change) {
        return [this, change] {
            CustomForm form = Custom("Door", 2);
            change(form);
            BuildCustomMotion(state, form);
        };
    };
    const auto wheel = [this](const std::function<void(WheelForm&)>& change) {
        return [this, change] {
            WheelForm form = Wheel("Nose");
            change(form);
            BuildWheelMotion(state, form);
        };
    };
    const auto gear = [this](const std::function<void(GearForm&)>& change) {
        return [this, change] {
            GearForm form = Gear("Main");
            change(form);
            BuildGearMotion(state, form);
        };
    };
    // The field message with the box refused and why on its second line.
    const auto Refused = [](const Message& fieldError, const std::string& field) {
        return Message{fieldError.text + "\n" + field, fieldError.title, fieldError.icon};
    };
    // One message covers every name rule: a colon, a line break, a leading ";" after blanks, or
    // more than 66 characters.
    const std::string surfaceName =
        "Surface Name to be Generated must not hold a \":\" or a line break, begin with \";\", nor have more than 66 "
        "characters.";
    // Each row makes one change that must be refused. The 67-character name is one more than the
    // surface limit allows.
    const Row rows[] = {
        {"empty sweep", surface([](SurfaceForm& f) { f.sweep = ""; }),
         Refused(kSurfaceFieldError, "Surface Sweep is blank.")},
        {"no number", surface([](SurfaceForm& f) { f.bank = "ten"; }),
         Refused(kSurfaceFieldError, "Surface Bank \"ten\" is not a number.")},
        {"number and more", surface([](SurfaceForm& f) { f.x = "1.5x"; }),
         Refused(kSurfaceFieldError, "FSDS Part Axis X \"1.5x\" is not a number.")},
        {"colon in the name", surface([](SurfaceForm& f) { f.name = "Ta:il"; }),
         Refused(kSurfaceFieldError, surfaceName)},
        {"line break in the name", surface([](SurfaceForm& f) { f.name = "Ta\nil"; }),
         Refused(kSurfaceFieldError, surfaceName)},
        {"comment name", surface([](SurfaceForm& f) { f.name = " ;Tail"; }), Refused(kSurfaceFieldError, surfaceName)},
        {"name too long", surface([](SurfaceForm& f) { f.name = std::string(67, 'T'); }),
         Refused(kSurfaceFieldError, surfaceName)},
        {"empty part rotation", custom([](CustomForm& f) { f.partRotation = ""; }),
         Refused(kMotionFieldError, "Part Rotation is blank.")},
        {"variable not hex", custom([](CustomForm& f) { f.variable = "6G"; }),
         Refused(kMotionFieldError,
                 "Motion Variable \"6G\" is not one to four hexadecimal digits without blanks, such as 4E.")},
        {"variable of five digits", custom([](CustomForm& f) { f.variable = "0006E"; }),
         Refused(kMotionFieldError,
                 "Motion Variable \"0006E\" is not one to four hexadecimal digits without blanks, such as 4E.")},
        {"empty variable", custom([](CustomForm& f) { f.variable = ""; }),
         Refused(kMotionFieldError, "Motion Variable is blank.")},
        {"blank wheel name", wheel([](WheelForm& f) { f.name = "   "; }),
         Refused(kGearFieldError, "Wheel Name to be Generated is blank.")},
        {"empty steer bank", wheel([](WheelForm& f) { f.steerBank = ""; }),
         Refused(kGearFieldError, "Steerable Wheel Bank is blank.")},
        {"blank gear name", gear([](GearForm& f) { f.name = "  "; }),
         Refused(kGearFieldError, "Gear Name to be Generated is blank.")},
        {"gear heading no number", gear([](GearForm& f) { f.heading = "-"; }),
         Refused(kGearFieldError, "Heading Deg \"-\" is not a number.")},
    };
    // Snapshots are taken after the setup build, so each row is compared with the same prior
    // state.
    const std::string library = Read("quorvel.cfg");
    const std::string motions = Read("motions.dat");
    const std::string settings = Read("quorvel.ini");
    for (const Row& row : rows) {
        messages.shown.clear();
        row.build();
        // Exactly one message per refusal, which also rules out a completion message after it.
        EXPECT_EQ(Shown(), std::vector<Message>{row.expected}) << row.what;
        EXPECT_EQ(Read("quorvel.cfg"), library) << row.what;
        EXPECT_EQ(Read("motions.dat"), motions) << row.what;
        EXPECT_EQ(Read("quorvel.ini"), settings) << row.what;
    }
}

TEST_F(MotionEditor, SurfaceAndCustomNamesMayBeEmptyAndFillTheLongestEntryName) {
    // A blank surface name is accepted and gives the bare entry "(Elevator)", unlike the wheel and
    // gear names that the refusal test rejects when blank.
    SurfaceForm empty = Surface("   ", 1);
    BuildSurfaceMotion(state, empty);
    EXPECT_EQ(AircraftLines().front(), "(Elevator):0:ELEVATOR:0:0");
    EXPECT_TRUE(Records().back().starts_with("(Elevator):ELEVATOR:"));
    // 68 characters plus "(Custom)" give 76, the same length as 66 plus "(Elevator)" for a
    // surface.
    CustomForm longest = Custom(std::string(68, 'D'), 2);
    BuildCustomMotion(state, longest);
    EXPECT_EQ(AircraftLines().front(), std::string(68, 'D') + "(Custom):0:CUSTOMH:0:0");
    // The library is reloaded to show that the 76-character entry can be read back and found.
    LoadMacroLibrary(state);
    EXPECT_NE(state.library.Find(std::string(68, 'D') + "(Custom)"), nullptr);
}

TEST_F(MotionEditor, WithoutAnAircraftSectionNothingIsStored) {
    // A library with no [AIRCRAFT] section has nowhere to list the entry, so the build warns and
    // stores nothing.
    folder.Write("quorvel.cfg", "[SCENERY]\r\n[TIMERS]\r\n");
    GearForm form = Gear("Main");
    BuildGearMotion(state, form);
    EXPECT_EQ(Shown(), (std::vector<Message>{{"quorvel.cfg has no [AIRCRAFT] section, so the motion cannot be listed. "
                                              "Nothing has been stored.",
                                              "File Error", MessageIcon::Warning}}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "motions.dat"));
    EXPECT_EQ(Read("quorvel.cfg"), "[SCENERY]\r\n[TIMERS]\r\n");
}

TEST_F(MotionEditor, AMotionFileThatCannotBeWrittenStopsTheBuild) {
    // A directory at the motions.dat path makes the write fail.
    std::filesystem::create_directory(folder.path() / "motions.dat");
    WheelForm form = Wheel("Nose");
    BuildWheelMotion(state, form);
    EXPECT_EQ(Shown(), (std::vector<Message>{{"Unable to write the motions.dat file. Nothing has been stored.\n" +
                                                  (folder.path() / "motions.dat").string() + ": not a regular file",
                                              "File Error", MessageIcon::Error}}));
    EXPECT_EQ(Read("quorvel.cfg"), kLibrary);
    // The failed build leaves the remembered wheel name at its default.
    EXPECT_EQ(state.settings.lastWheelName, "My Wheel");
}

// A build's two rewrites, motions.dat and quorvel.cfg, where a file the user
// may not write or a failing flush stands: what is said, and each file as it says.
TEST_F(MotionEditor, ABuildSaysWhatItsRewritesLeftOnDisk) {
    const auto path = [&](const char* name) { return (folder.path() / name).string(); };
    const Message built = Saying(folder.path(),
                                 {"Your new Surface has been added to the .cfg file and is now ready !",
                                  "Surface generation complete", MessageIcon::Information},
                                 "Tail(Elevator)");
    // This is the warning suffix for a rewrite whose new content is in place but whose flush was
    // not confirmed.
    const std::string unconfirmed = ": holds the new content, but its flush to disk was not confirmed: disk error";
    // Existing content lets the test detect any change to motions.dat.
    folder.Write("motions.dat", "old\r\n");
    {
        // motions.dat read-only: nothing is stored.
        std::filesystem::permissions(folder.path() / "motions.dat", std::filesystem::perms::owner_read);
        // The override is scoped to this block, so it ends before the permissions are restored.
        const testing::NoPermissionOverride asAUser;
        SurfaceForm form = Surface("Tail", 1);
        BuildSurfaceMotion(state, form);
    }
    EXPECT_EQ(Shown(), (std::vector<Message>{{"Unable to write the motions.dat file. Nothing has been stored.\n" +
                                                  path("motions.dat") + ": no permission",
                                              "File Error", MessageIcon::Error}}));
    // The owner's rights are restored so the file can be read and later steps can write it.
    std::filesystem::permissions(folder.path() / "motions.dat", std::filesystem::perms::owner_all);
    EXPECT_EQ(Read("motions.dat"), "old\r\n");
    EXPECT_EQ(Read("quorvel.cfg"), kLibrary);
    messages.shown.clear();
    {
        // quorvel.cfg read-only: the program ends, the file named first, motions.dat as it was.
        std::filesystem::permissions(folder.path() / "quorvel.cfg", std::filesystem::perms::owner_read);
        const testing::NoPermissionOverride asAUser;
        SurfaceForm form = Surface("Tail", 1);
        try {
            BuildSurfaceMotion(state, form);
            // ADD_FAILURE lets the test go on to check that neither file changed.
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.message(),
                      (Message{path("quorvel.cfg") + ": no permission", "File Error", MessageIcon::Error}));
        }
    }
    std::filesystem::permissions(folder.path() / "quorvel.cfg", std::filesystem::perms::owner_all);
    // Even though the failure is on quorvel.cfg, motions.dat keeps its old content.
    EXPECT_EQ(Read("motions.dat"), "old\r\n");
    EXPECT_EQ(Read("quorvel.cfg"), kLibrary);
    {
        // A fault after each rename: both files hold the new content, and both are named.
        const RewriteCallsOverride fault(testing::FaultAfterRename());
        SurfaceForm form = Surface("Tail", 1);
        BuildSurfaceMotion(state, form);
    }
    EXPECT_EQ(Shown(), (std::vector<Message>{
                           {path("motions.dat") + unconfirmed, "File Error", MessageIcon::Warning},
                           {path("quorvel.cfg") + unconfirmed, "File Error", MessageIcon::Warning},
                           built,
                       }));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_TRUE(Records()[0].starts_with("Tail(Elevator):ELEVATOR:"));
    EXPECT_EQ(AircraftLines(),
              (std::vector<std::string>{"Tail(Elevator):0:ELEVATOR:0:0", "Gear Lights:6E:Range:0:100"}));
}

// With the library gone, the build ends with a FatalError and motions.dat is never created.
TEST_F(MotionEditor, AMissingLibraryIsFatalBeforeAnythingIsStored) {
    std::filesystem::remove(folder.path() / "quorvel.cfg");
    SurfaceForm form = Surface("Tail", 1);
    try {
        BuildSurfaceMotion(state, form);
        FAIL() << "no fatal error";
    } catch (const FatalError& error) {
        // The expected text has two blanks before "file", and the comparison needs that exact
        // string.
        EXPECT_EQ(error.message(), (Message{"Unable to find quorvel.cfg  file", "File Error", MessageIcon::Error}));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "motions.dat"));
}

TEST_F(MotionEditor, SurfaceKeepsItsLastDataOnlyWhenAskedTo) {
    SurfaceForm form = Surface("Fin", 2);
    form.side = Side::Right;
    form.reverse = true;
    BuildSurfaceMotion(state, form);

    // With keep-data off, initialising resets to type 1, "My Surface", blank fields, left side and
    // no reverse.
    InitialiseSurfaceEditor(state, form);
    EXPECT_EQ(form.type, 1);
    EXPECT_EQ(form.name, "My Surface");
    EXPECT_EQ(form.x + form.sweep, "");
    EXPECT_EQ(form.side, Side::Left);
    EXPECT_FALSE(form.reverse);

    // The keep flag is stored as the text "YES" in the settings.
    SetSurfaceKeepData(state, form, true);
    EXPECT_EQ(state.settings.keepSurfaceData, "YES");
    // Choosing type 2 refills the list with Rudder entries only.
    SelectSurfaceType(state, form, 2);
    EXPECT_EQ(form.list.names, (std::vector<std::string>{"Fin(Rudder)"}));
    // With keep-data on, initialising restores the last built surface, including its side and
    // reverse.
    InitialiseSurfaceEditor(state, form);
    EXPECT_EQ(form.type, 2);
    EXPECT_EQ(form.name, "Fin");
    EXPECT_EQ(form.x + "|" + form.y + "|" + form.z + "|" + form.sweep + "|" + form.bank, "0|0.5|-12.25|5|0");
    EXPECT_EQ(form.side, Side::Right);
    EXPECT_TRUE(form.reverse);

    const std::string settings = Read("quorvel.ini");
    // Clear resets the settings in memory only, and quorvel.ini stays as it was before.
    ClearSurfaceEditor(state, form);
    EXPECT_EQ(form.type, 1);
    EXPECT_FALSE(form.keepData);
    EXPECT_EQ(form.list.names, std::vector<std::string>{});
    EXPECT_EQ(state.settings.keepSurfaceData + state.settings.lastSurfaceName + state.settings.lastSurfaceType,
              "NOMy Surface1");
    EXPECT_EQ(Read("quorvel.ini"), settings);
}

TEST_F(MotionEditor, LoadPutsTheNameBeforeTheTagAndEveryEditorRemembersIt) {
    CustomForm door = Custom("Door", 1);
    door.reverse = true;
    BuildCustomMotion(state, door);
    WheelForm nose = Wheel("Nose");
    BuildWheelMotion(state, nose);
    WheelForm other = Wheel("Tail Wheel");
    BuildWheelMotion(state, other);

    CustomForm custom;
    custom.axis = 1;
    InitialiseCustomEditor(state, custom);
    // A different value first shows that Load itself sets the remembered motion name.
    state.settings.lastMotionName = "elsewhere";
    Select(custom.list, "Door(Custom)");
    // Loading splits "Door(Custom)" into the name "Door" and fills the values from its record.
    LoadCustomMotion(state, custom);
    EXPECT_EQ(custom.name, "Door");
    EXPECT_EQ(custom.variable + "|" + custom.left + "|" + custom.right, "6E|0|90");
    EXPECT_TRUE(custom.reverse);
    EXPECT_EQ(state.settings.lastMotionName, "Door");
    EXPECT_NE(Read("quorvel.ini").find(".MOTIONNAME           Door\r\n"), std::string::npos);

    WheelForm wheel;
    // Initialising takes the last built wheel's name, "Tail Wheel".
    InitialiseWheelEditor(state, wheel);
    EXPECT_EQ(wheel.name, "Tail Wheel");
    Select(wheel.list, "Nose(Wheel)");
    LoadWheelMotion(state, wheel);
    EXPECT_EQ(wheel.name, "Nose");
    EXPECT_EQ(state.settings.lastWheelName, "Nose");
    EXPECT_NE(Read("quorvel.ini").find(".WHEELNAME            Nose\r\n"), std::string::npos);
}

TEST_F(MotionEditor, CustomValuesStayThroughActivationsAndClearGoesBackToTheHeadingAxis) {
    CustomForm form = Custom("Door", 1);
    InitialiseCustomEditor(state, form);
    EXPECT_EQ(form.variable + form.right, "6E90");
    form.name = "";
    // The form's values persist across initialisation, but an empty name is refilled with "My
    // Motion".
    InitialiseCustomEditor(state, form);
    EXPECT_EQ(form.name, "My Motion");
    form.keepData = true;
    // Clear resets the axis to 2, empties the fields and sets the settings to "2", "NO" and "My
    // Motion".
    ClearCustomEditor(state, form);
    EXPECT_EQ(form.axis, 2);
    EXPECT_EQ(form.x + form.variable + form.left + form.right + form.partRotation, "");
    EXPECT_FALSE(form.keepData);
    EXPECT_EQ(state.settings.lastMotionType + state.settings.keepMotionData + state.settings.lastMotionName,
              "2NOMy Motion");
}

TEST_F(MotionEditor, GearAndWheelComeBackFromTheirLastRecordWithKeepLastData) {
    GearForm gear = Gear("Main");
    gear.delay = GearDelay::Back;
    gear.retract180 = true;
    gear.rotating = true;
    // The keep flag is set on the form before the build, and the build stores it as "YES".
    gear.keepData = true;
    BuildGearMotion(state, gear);
    EXPECT_EQ(state.settings.keepGearData, "YES");
    InitialiseGearEditor(state, gear);
    EXPECT_EQ(gear.name + gear.x + gear.heading, "Main110");
    EXPECT_EQ(gear.delay, GearDelay::Back);
    EXPECT_TRUE(gear.retract180 && gear.rotating);
    // With these options the retract control reports itself disabled.
    EXPECT_FALSE(RetractEnabled(gear));

    const std::string settings = Read("quorvel.ini");
    ClearGearEditor(state, gear);
    EXPECT_TRUE(gear.rotating) << "Clear keeps the standard/rotating choice";
    // After Clear, initialising gives the defaults. The concatenation is "My Gear" only if x,
    // heading and bank are all empty.
    InitialiseGearEditor(state, gear);
    EXPECT_EQ(gear.name + gear.x + gear.heading + gear.bank, "My Gear");
    EXPECT_EQ(gear.delay, GearDelay::None);
    EXPECT_FALSE(gear.rotating || gear.retract180);
    // Neither Clear nor the following initialisation writes quorvel.ini.
    EXPECT_EQ(Read("quorvel.ini"), settings);

    WheelForm wheel = Wheel("Nose");
    wheel.rudderSteering = false;
    wheel.keepData = true;
    BuildWheelMotion(state, wheel);
    InitialiseWheelEditor(state, wheel);
    EXPECT_FALSE(wheel.rudderSteering);
    // The values come back from the last record: "0.5" + "0" + "0" gives "0.500".
    EXPECT_EQ(wheel.x + wheel.steerBank + wheel.spinHeading, "0.500");
    wheel.keepData = false;
    InitialiseWheelEditor(state, wheel);
    EXPECT_TRUE(wheel.rudderSteering);
    // Without keep-data the wheel gets fresh defaults: x and spin bank blank, steer bank and spin
    // heading "0", and rudder steering on.
    EXPECT_EQ(wheel.x + "|" + wheel.steerBank + "|" + wheel.spinHeading + "|" + wheel.spinBank, "|0|0|");
}

// The settings reader reaches every editor: a gear Build reads quorvel.ini
// back, and the surface form takes the remembered type again.
TEST_F(MotionEditor, ABuildInOneEditorReadsTheSettingsIntoTheOthers) {
    SurfaceForm surface;
    // Views registered with state.settingsViews receive the settings whenever a build reads
    // quorvel.ini back.
    SurfaceSettingsView surfaceView(state, surface);
    CustomForm custom;
    CustomSettingsView customView(state, custom);
    state.settingsViews.Add(surfaceView);
    state.settingsViews.Add(customView);
    // Type 3 and x = 5 set a state that the reread must undo.
    SelectSurfaceType(state, surface, 3);
    surface.x = "5";
    SelectMotionAxis(state, custom, 3);

    GearForm gear = Gear("Main");
    BuildGearMotion(state, gear);
    // The surface returns to the remembered type 1, and x is cleared because the type change ran.
    // The custom axis returns to 1.
    EXPECT_EQ(surface.type, 1);
    EXPECT_EQ(surface.x, "") << "the type change ran";
    EXPECT_EQ(custom.axis, 1);
    // The views are unregistered before the forms they refer to go out of scope.
    state.settingsViews.Remove(surfaceView);
    state.settingsViews.Remove(customView);
}

}  // namespace
}  // namespace quorvel

/*
 * Tests the macro form's operations (build, delete, load, activation, section choice, clear and
 * the canned specials) against a library file in the fixture's folder. Each test checks the file's
 * text, the questions asked and messages shown, the form's fields afterwards and the in-memory
 * library in state. RangeForm, AndForm and InSection assemble forms without any window. Select
 * stands in for a click on a list line, so the list must first be filled by ActivateMacroForm,
 * ChooseMacroSection or a build. The expected message texts are compared character for character.
 */
#include "editors/macro_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/fatal_error.h"
#include "core/text_file.h"
#include "editor_fixture.h"

namespace quorvel {
namespace {

using testing::EditorTest;
using testing::WithLineAfter;

// Only the normal editor asks this before a build; the special editor asks nothing, as the check
// after each build expects.
const Message kBuildQuestion{
    "This section allows you to modify the original Quorvel macros. It is recommended you do not name the macro the "
    "same as the original. Do you wish to continue ?",
    "Macro Write Check", MessageIcon::Warning};
// A refused build shows this text, then a line break and one line naming the field at fault.
const Message kFieldError{"There are some fields left blank or incorrect", "Gear Field Error", MessageIcon::Warning};
const Message kNormalBuilt{"Your new  Macro has been added the the available Macros list. ",
                           "Macro Generation Complete", MessageIcon::Information};
const Message kSpecialBuilt{
    "Your new Special Macro has been added the the available Macros list. Be sure to modify the model for this "
    "macro!!",
    "Macro Generation Complete", MessageIcon::Information};
// Both delete questions default to No; only the normal one warns about the original macros and
// suggests a backup.
const Message kNormalDeleteQuestion{
    "Are you sure you want to delete the selected macro ? Some of these Macros are part of the original macros "
    "supplied with Quorvel ! Backing up the quorvel.cfg file is recommended first",
    "Delete Macro", MessageIcon::Warning, DefaultAnswer::No};
const Message kSpecialDeleteQuestion{"Are you sure you want to delete the selected macro ?", "Delete Macro",
                                     MessageIcon::Warning, DefaultAnswer::No};
const Message kDeleted{"The Macro has been deleted from the .cfg file", "Macro deletion complete",
                       MessageIcon::Information};

// The kind and section are left as MacroForm sets them by default; the expected lines show a build
// of this form as Range into [AIRCRAFT].
MacroForm RangeForm(std::string name, std::string variable, std::string min, std::string max) {
    MacroForm form;
    form.name = std::move(name);
    form.variable = std::move(variable);
    form.minValue = std::move(min);
    form.maxValue = std::move(max);
    return form;
}

MacroForm AndForm(std::string name, std::string variable, std::string mask) {
    MacroForm form;
    form.kind = MacroKind::And;
    form.name = std::move(name);
    form.variable = std::move(variable);
    form.andValue = std::move(mask);
    return form;
}

// Takes and returns the form by value, so it can wrap a RangeForm or AndForm call inside a case
// table.
MacroForm InSection(MacroForm form, MacroSection section) {
    form.section = section;
    return form;
}

class MacroFormTest : public EditorTest {
protected:
    // The form after a click on the list line that holds name.
    void Select(MacroForm& form, const std::string& name) {
        // Starts at -1 so a name missing from the list fails below; if the name stands twice, the
        // last matching index is kept.
        form.selected = -1;
        for (std::size_t i = 0; i < form.list.size(); ++i) {
            if (form.list[i] == name) form.selected = static_cast<int>(i);
        }
        // A fatal assertion in a helper leaves only the helper; the calling test carries on with
        // selected at -1.
        ASSERT_GE(form.selected, 0) << name;
    }
    // Reads the settings file afresh on each call; at() throws if the file has fewer lines than
    // index.
    std::string IniLine(std::size_t index) const { return ReadTextLines(folder.path() / "quorvel.ini")->at(index); }
    // The Part's message, then the entry and the file it went to or left.
    Message Saying(const Message& message, const std::string& entry, const char* happened) const {
        // Saying(kDeleted, "Day", "removed from") gives "The Macro has been deleted from the .cfg
        // file\nDay was removed from <folder>/quorvel.cfg."
        return {message.text + "\n" + entry + " was " + happened + " " + (folder.path() / "quorvel.cfg").string() + ".",
                message.title, message.icon};
    }
};

// Builds into kLibrary and expects the line directly under its header. The normal editor writes
// Range or And; the special editor adds "(Special)", writes SPECIALR or SPECIALA and always goes
// to [AIRCRAFT], whatever section the form names. An And line always ends in ":0".
TEST_F(MacroFormTest, EachEntryLineLandsDirectlyUnderItsHeader) {
    struct Case {
        MacroEditor editor;
        MacroForm form;
        std::string header;
        std::string line;
    };
    const Case cases[] = {
        {MacroEditor::Normal, AndForm("Logo", "0D0C", "100"), "[AIRCRAFT]", "Logo:0D0C:And:100:0"},
        {MacroEditor::Normal, InSection(RangeForm("  Dusk  ", "028C", "-4096", "-1"), MacroSection::Scenery),
         "[SCENERY]", "Dusk:028C:Range:-4096:-1"},
        // Only the name is trimmed; the variable and the values go in as typed.
        {MacroEditor::Normal, RangeForm("Spaced", " 0bc8", " 1", "2 "), "[AIRCRAFT]", "Spaced: 0bc8:Range: 1:2 "},
        {MacroEditor::Special, RangeForm("Thrust Reversers", "088C", "-4096", "-1"), "[AIRCRAFT]",
         "Thrust Reversers(Special):088C:SPECIALR:-4096:-1"},
        {MacroEditor::Special, AndForm(" Wing ", "0D0C", "80"), "[AIRCRAFT]", "Wing(Special):0D0C:SPECIALA:80:0"},
        // The fields of the other kind are neither written nor checked.
        {MacroEditor::Special,
         [] {
             // The "a:b" minimum would refuse a Range build for its colon; an And build neither
             // checks it nor writes it.
             MacroForm form = AndForm("Mask", "7", "ff");
             form.minValue = "a:b";
             return form;
         }(),
         "[AIRCRAFT]", "Mask(Special):7:SPECIALA:ff:0"},
        {MacroEditor::Special, InSection(AndForm("Lamp", "0D0C", "1"), MacroSection::Scenery), "[AIRCRAFT]",
         "Lamp(Special):0D0C:SPECIALA:1:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The library and the message record are reset for each case, so one case's line never
        // shows in the next.
        StartWith(kLibrary);
        messages = {};
        MacroForm form = c.form;
        BuildMacro(c.editor, state, form);
        EXPECT_EQ(Library(), WithLineAfter(kLibrary, c.header, c.line));
        const bool special = c.editor == MacroEditor::Special;
        EXPECT_EQ(messages.asked, special ? std::vector<Message>{} : std::vector<Message>{kBuildQuestion});
        // The expected name is the text before the line's first colon, "(Special)" included, so
        // the message names the entry as written.
        const std::string name = c.line.substr(0, c.line.find(':'));
        EXPECT_EQ(messages.shown, std::vector<Message>{Saying(special ? kSpecialBuilt : kNormalBuilt,
                                                              std::string(TrimBlanks(name)), "written to")});
        // After a build the in-memory library already holds the entry and the list shows it; the
        // selection is cleared, while the name field keeps its blanks, e.g. "  Dusk  ".
        ASSERT_NE(state.library.Find(name), nullptr);
        EXPECT_NE(std::find(form.list.begin(), form.list.end(), name), form.list.end());
        EXPECT_EQ(form.selected, -1);
        EXPECT_EQ(form.name, c.form.name) << "the fields stay as they were";
    }
}

TEST_F(MacroFormTest, ABuildReplacesALaterEntryOfTheSameNameOnly) {
    // The [AIRCRAFT] "  Logo" counts as the same name despite its leading blanks and is removed.
    // "Logo Lamps" stays because only the whole name matches, and the [SCENERY] Logo stays because
    // it is in another section. The new line goes straight under the header, above First.
    StartWith(
        "[SCENERY]\r\nLogo:0001:And:1:0\r\n[AIRCRAFT]\r\nFirst:0002:And:1:0\r\n  Logo:0003:Range:1:2\r\n"
        "Logo Lamps:0004:And:1:0\r\n");
    MacroForm form = AndForm("Logo", "0D0C", "100");
    BuildMacro(MacroEditor::Normal, state, form);
    EXPECT_EQ(Library(),
              "[SCENERY]\r\nLogo:0001:And:1:0\r\n[AIRCRAFT]\r\nLogo:0D0C:And:100:0\r\nFirst:0002:And:1:0\r\n"
              "Logo Lamps:0004:And:1:0\r\n");
}

// A build or a delete in one section never touches an entry of the same name
// in another, while a later block of its own section is still its own.
TEST_F(MacroFormTest, BuildAndDeleteKeepToTheirOwnSection) {
    const std::string before = "[AIRCRAFT]\r\nNight:028C:Range:1:1\r\n[SCENERY]\r\nNight:028C:Range:2:2\r\n";
    const std::string after = "[TIMERS]\r\nNight:FF:Range:3:3\r\n[AIRCRAFT]\r\n Night:028C:Range:4:4\r\n";
    // The second [AIRCRAFT] block still belongs to [AIRCRAFT], so the build removes its " Night"
    // too and writes a single line under the first header, leaving that block empty.
    StartWith(before + after);
    MacroForm form = RangeForm("Night", "028C", "5", "5");
    BuildMacro(MacroEditor::Normal, state, form);
    EXPECT_EQ(Library(),
              "[AIRCRAFT]\r\nNight:028C:Range:5:5\r\n[SCENERY]\r\nNight:028C:Range:2:2\r\n[TIMERS]\r\n"
              "Night:FF:Range:3:3\r\n[AIRCRAFT]\r\n");

    // Activation refills the list from the file just written; the delete then takes only the
    // [AIRCRAFT] Night, and the one found afterwards is the [SCENERY] entry.
    ActivateMacroForm(MacroEditor::Normal, state, form);
    Select(form, "Night");
    DeleteMacro(MacroEditor::Normal, state, form);
    EXPECT_EQ(Library(),
              "[AIRCRAFT]\r\n[SCENERY]\r\nNight:028C:Range:2:2\r\n[TIMERS]\r\nNight:FF:Range:3:3\r\n[AIRCRAFT]\r\n");
    EXPECT_EQ(state.library.Find("Night")->section, LibrarySection::Scenery);
}

TEST_F(MacroFormTest, RefusedInputWritesNothing) {
    // 77 characters, one over the normal limit of 76. The special limit is 67 because "(Special)"
    // adds 9 characters: 67 + 9 = 76.
    const std::string tooLong(77, 'n');
    struct Case {
        const char* why;
        MacroEditor editor;
        MacroForm form;
        std::string field;  // the second line of the message
    };
    const std::string nameBroken = "Macro Name to Be Generated must not hold a \":\" or a line break, nor more than ";
    // Each case is refused by the first check it fails. An empty name is "blank", while one of
    // blanks or beginning with ";" after its leading blanks (" ;Logo") gets its own line. A
    // variable of blanks is checked as not hexadecimal rather than as blank. The Min Value message
    // names the 76-character limit; the Max Value message names no length.
    const Case cases[] = {
        {"no variable", MacroEditor::Normal, RangeForm("A", "", "1", "2"), "FS2000 Variable is blank."},
        {"no minimum", MacroEditor::Normal, RangeForm("A", "0D0C", "", "2"), "Min Value is blank."},
        {"no maximum", MacroEditor::Special, RangeForm("A", "0D0C", "1", ""), "Max Value is blank."},
        {"no mask", MacroEditor::Normal, AndForm("A", "0D0C", ""), "And Value is blank."},
        {"no name", MacroEditor::Special, AndForm("", "0D0C", "1"), "Macro Name to Be Generated is blank."},
        {"blank name", MacroEditor::Normal, AndForm("   ", "0D0C", "1"),
         "Macro Name to Be Generated must not be all blanks or begin with \";\"."},
        {"blank special name", MacroEditor::Special, AndForm("   ", "0D0C", "1"),
         "Macro Name to Be Generated must not be all blanks or begin with \";\"."},
        {"comment name", MacroEditor::Normal, AndForm(" ;Logo", "0D0C", "1"),
         "Macro Name to Be Generated must not be all blanks or begin with \";\"."},
        {"colon in name", MacroEditor::Special, AndForm("Lo:go", "0D0C", "1"), nameBroken + "67 characters."},
        {"line break in name", MacroEditor::Normal, AndForm("Lo\ngo", "0D0C", "1"), nameBroken + "76 characters."},
        {"colon in minimum", MacroEditor::Normal, RangeForm("A", "0D0C", "1:2", "3"),
         "Min Value must not hold a \":\" or a line break, nor more than 76 characters."},
        {"colon in maximum", MacroEditor::Special, RangeForm("A", "0D0C", "1", "3:"),
         "Max Value must not hold a \":\" or a line break."},
        {"line break in maximum", MacroEditor::Normal, RangeForm("A", "0D0C", "1", "3\r"),
         "Max Value must not hold a \":\" or a line break."},
        {"long name", MacroEditor::Normal, AndForm(tooLong, "0D0C", "1"), nameBroken + "76 characters."},
        {"long name with its suffix", MacroEditor::Special, AndForm(std::string(68, 'n'), "0D0C", "1"),
         nameBroken + "67 characters."},
        {"long minimum", MacroEditor::Normal, RangeForm("A", "0D0C", std::string(77, '1'), "2"),
         "Min Value must not hold a \":\" or a line break, nor more than 76 characters."},
        {"variable not hex", MacroEditor::Normal, AndForm("A", "0D0G", "1"),
         "FS2000 Variable \"0D0G\" is not one to four hexadecimal digits, such as 0BC8."},
        {"variable too long", MacroEditor::Special, AndForm("A", "00D0C", "1"),
         "FS2000 Variable \"00D0C\" is not one to four hexadecimal digits, such as 0BC8."},
        {"variable with prefix", MacroEditor::Normal, RangeForm("A", "0x60", "1", "2"),
         "FS2000 Variable \"0x60\" is not one to four hexadecimal digits, such as 0BC8."},
        {"variable of blanks", MacroEditor::Normal, RangeForm("A", "  ", "1", "2"),
         "FS2000 Variable \"  \" is not one to four hexadecimal digits, such as 0BC8."},
        {"mask not hex", MacroEditor::Special, AndForm("A", "0D0C", "1 0"),
         "And Value \"1 0\" is not one to four hexadecimal digits, such as 100."},
    };
    // The library is not reset between cases, so it relies on each refused build leaving kLibrary
    // untouched; one stray write would also fail every later case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        messages = {};
        MacroForm form = c.form;
        BuildMacro(c.editor, state, form);
        EXPECT_EQ(Library(), kLibrary);
        // Exactly one message: no success message follows the refusal.
        EXPECT_EQ(messages.shown,
                  (std::vector<Message>{{kFieldError.text + "\n" + c.field, kFieldError.title, kFieldError.icon}}));
    }
    // The longest names the library reader takes back.
    for (auto [editor, length] : {std::pair{MacroEditor::Normal, 76}, std::pair{MacroEditor::Special, 67}}) {
        // At the limits, 76 for normal and 67 for special, the build is accepted and the library
        // must still load without throwing.
        MacroForm form = AndForm(std::string(static_cast<std::size_t>(length), 'n'), "0D0C", "1");
        BuildMacro(editor, state, form);
        EXPECT_NO_THROW(LoadMacroLibrary(state));
    }
}

TEST_F(MacroFormTest, AnsweringNoWritesNothingAndChecksNothing) {
    // No is answered to the question while every field is empty; because nothing is shown, the
    // question must come before the field checks.
    messages.answers = {false};
    MacroForm form = RangeForm("", "", "", "");
    BuildMacro(MacroEditor::Normal, state, form);
    EXPECT_EQ(Library(), kLibrary);
    EXPECT_EQ(messages.asked, std::vector<Message>{kBuildQuestion});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MacroFormTest, ANormalBuildKeepsTheSettingsInMemoryAndASpecialBuildRemembersItsName) {
    state.settings.sendToSdlFolder = "NO";
    MacroForm form = AndForm("Logo", "0D0C", "100");
    BuildMacro(MacroEditor::Normal, state, form);
    EXPECT_EQ(state.settings.sendToSdlFolder, "NO");
    EXPECT_EQ(IniLine(11), ".SENDTOSDLFOLDER     NO");

    // The special name is trimmed before it is remembered, so the next special activation finds
    // "Strobe(Special)" and loads its kind and values.
    MacroForm special = AndForm("  Strobe  ", "0D0C", "10");
    BuildMacro(MacroEditor::Special, state, special);
    EXPECT_EQ(state.settings.lastSpecialName, "Strobe");
    EXPECT_EQ(IniLine(27), ".SPECIALNAME          Strobe");

    MacroForm later;
    ActivateMacroForm(MacroEditor::Special, state, later);
    EXPECT_EQ(later.name, "Strobe");
    EXPECT_EQ(later.kind, MacroKind::And);
    EXPECT_EQ(later.variable, "0D0C");
    EXPECT_EQ(later.andValue, "10");
}

TEST_F(MacroFormTest, NormalActivationShowsTheFirstAircraftMacroAndDiscardsWhatWasTyped) {
    // Everything typed, the Scenery choice and the stray minimum included, is replaced by the
    // first [AIRCRAFT] macro.
    MacroForm form = InSection(AndForm("typed", "1234", "1"), MacroSection::Scenery);
    form.minValue = "5";
    ActivateMacroForm(MacroEditor::Normal, state, form);
    EXPECT_EQ(form.section, MacroSection::Aircraft);
    EXPECT_EQ(form.list, std::vector<std::string>{"Gear Up"});
    EXPECT_EQ(form.name, "Gear Up");
    EXPECT_EQ(form.kind, MacroKind::Range);
    EXPECT_EQ(form.variable, "0BE8");
    EXPECT_EQ(form.minValue, "0");
    EXPECT_EQ(form.maxValue, "0");
    EXPECT_EQ(form.andValue, "");

    // Choosing Scenery lists that section and loads its first macro, Day, an And macro, which
    // clears the range fields.
    ChooseMacroSection(state, form, MacroSection::Scenery);
    EXPECT_EQ(form.list, (std::vector<std::string>{"Day", "Winter"}));
    EXPECT_EQ(form.name, "Day");
    EXPECT_EQ(form.kind, MacroKind::And);
    EXPECT_EQ(form.andValue, "1");
    EXPECT_EQ(form.minValue, "");
}

TEST_F(MacroFormTest, LoadTakesTheLastEntryOfTheNameAndKeepsTheSectionOption) {
    // Lamp stands in two sections with different kinds, so the loaded kind shows which entry was
    // taken.
    StartWith("[AIRCRAFT]\r\nLamp:0001:Range:1:2\r\n[SCENERY]\r\nLamp:0D0C:And:4:0\r\n");
    MacroForm form;
    ActivateMacroForm(MacroEditor::Normal, state, form);
    form.variable = "typed";
    // With nothing selected LoadMacro changes nothing, not even a field typed by hand.
    LoadMacro(MacroEditor::Normal, state, form);
    EXPECT_EQ(form.variable, "typed") << "nothing selected, nothing loaded";
    Select(form, "Lamp");
    form.minValue = "typed";
    // The later [SCENERY] And entry is loaded, but the section option stays [AIRCRAFT], and fields
    // the load does not fill are emptied.
    LoadMacro(MacroEditor::Normal, state, form);
    EXPECT_EQ(form.section, MacroSection::Aircraft);
    EXPECT_EQ(form.kind, MacroKind::And);
    EXPECT_EQ(form.variable, "0D0C");
    EXPECT_EQ(form.andValue, "4");
    EXPECT_EQ(form.minValue, "") << "load clears first";
}

TEST_F(MacroFormTest, SpecialLoadShowsTheNameWithoutItsSuffix) {
    // An entry written by hand with a SPECIALR shape but without the suffix is still listed by the
    // special editor.
    StartWith(std::string(kLibrary) + "Hand Made:0BC0:SPECIALR:0:9\r\n");
    MacroForm form;
    ActivateMacroForm(MacroEditor::Special, state, form);
    // The remembered name "My Special Macro" has no entry, so activation shows that name with
    // empty fields.
    EXPECT_EQ(form.list, (std::vector<std::string>{"Beacons(Special)", "Taxi Lamps(Special)", "Hand Made"}));
    EXPECT_EQ(form.name, "My Special Macro");
    EXPECT_EQ(form.variable, "") << "no entry of the remembered name";

    Select(form, "Taxi Lamps(Special)");
    LoadMacro(MacroEditor::Special, state, form);
    EXPECT_EQ(form.name, "Taxi Lamps");
    EXPECT_EQ(form.kind, MacroKind::And);
    EXPECT_EQ(form.andValue, "8");

    Select(form, "Hand Made");
    // Only a "(Special)" suffix is stripped; a name without one is shown whole.
    LoadMacro(MacroEditor::Special, state, form);
    EXPECT_EQ(form.name, "Hand Made");
    EXPECT_EQ(form.kind, MacroKind::Range);
    EXPECT_EQ(form.minValue, "0");
    EXPECT_EQ(form.maxValue, "9");
}

TEST_F(MacroFormTest, ClearKeepsTheListAndTheSection) {
    // Clear empties the fields, sets the kind back to Range and gives the special editor its
    // default name, but keeps the list, the selection and the section.
    for (MacroEditor editor : {MacroEditor::Normal, MacroEditor::Special}) {
        MacroForm form = InSection(AndForm("Logo", "0D0C", "100"), MacroSection::Scenery);
        form.list = {"Day"};
        form.selected = 0;
        ClearMacroForm(editor, form);
        EXPECT_EQ(form.name, editor == MacroEditor::Special ? "My Special Macro" : "");
        EXPECT_EQ(form.variable + form.andValue, "");
        EXPECT_EQ(form.kind, MacroKind::Range);
        EXPECT_EQ(form.section, MacroSection::Scenery);
        EXPECT_EQ(form.list, std::vector<std::string>{"Day"});
        EXPECT_EQ(form.selected, 0);
    }
}

TEST_F(MacroFormTest, NormalDeleteAsksRemovesTheMacroAndShowsTheAircraftMacrosAgain) {
    const std::string timersDay = "Day:0000:And:2:0\r\n";
    // Two Day entries stand in [SCENERY], one added after Winter, and a third follows in [TIMERS].
    StartWith(WithLineAfter(kLibrary, "Winter:06F8:Range:0:0", "Day:0001:And:4:0") + timersDay);
    MacroForm form;
    // A fresh form has no selection, so the delete returns without asking.
    DeleteMacro(MacroEditor::Normal, state, form);
    EXPECT_TRUE(messages.asked.empty()) << "nothing selected, nothing asked";

    ChooseMacroSection(state, form, MacroSection::Scenery);
    Select(form, "Day");
    // No is answered, so the file stays as it was.
    messages.answers = {false};
    DeleteMacro(MacroEditor::Normal, state, form);
    EXPECT_EQ(Library(), WithLineAfter(kLibrary, "Winter:06F8:Range:0:0", "Day:0001:And:4:0") + timersDay);

    // Asked again; the answer is not No this time, and this delete goes through.
    DeleteMacro(MacroEditor::Normal, state, form);
    EXPECT_EQ(messages.asked, (std::vector<Message>{kNormalDeleteQuestion, kNormalDeleteQuestion}));
    EXPECT_EQ(messages.shown, std::vector<Message>{Saying(kDeleted, "Day", "removed from")});
    std::string expected = kLibrary;
    // 18 is the length of "Day:028C:And:1:0" (16) plus CRLF (2). Both [SCENERY] Day lines go, and
    // only the [TIMERS] one is left.
    expected.erase(expected.find("Day:028C:And:1:0\r\n"), 18);
    EXPECT_EQ(Library(), expected + timersDay) << "every entry of the name in its section goes, no other";
    EXPECT_EQ(state.library.Find("Day")->section, LibrarySection::Timers);
    // After a delete the form returns to [AIRCRAFT] and its first macro.
    EXPECT_EQ(form.section, MacroSection::Aircraft);
    EXPECT_EQ(form.name, "Gear Up");
}

TEST_F(MacroFormTest, DeletingTheRememberedSpecialLeavesItsNameAndEmptyFields) {
    // Written to the settings file so that activation loads Beacons as the remembered special.
    state.settings.lastSpecialName = "Beacons";
    ASSERT_TRUE(WriteSettings(state));
    MacroForm form;
    ActivateMacroForm(MacroEditor::Special, state, form);
    EXPECT_EQ(form.andValue, "2");
    Select(form, "Beacons(Special)");
    DeleteMacro(MacroEditor::Special, state, form);
    EXPECT_EQ(messages.asked, std::vector<Message>{kSpecialDeleteQuestion});
    EXPECT_EQ(messages.shown, std::vector<Message>{Saying(kDeleted, "Beacons(Special)", "removed from")});
    std::string expected = kLibrary;
    // Cuts the Beacons(Special) line from kLibrary, its line break included, giving the file
    // expected after the delete.
    expected.erase(expected.find("Beacons(Special)"), 36);
    EXPECT_EQ(Library(), expected);
    EXPECT_EQ(form.list, std::vector<std::string>{"Taxi Lamps(Special)"});
    // The remembered name stays in the name field, but its fields are emptied since its entry is
    // gone.
    EXPECT_EQ(form.name, "Beacons");
    EXPECT_EQ(form.variable + form.andValue + form.minValue, "");
}

// A special written into another section by hand leaves that section, not [AIRCRAFT].
TEST_F(MacroFormTest, ASpecialIsDeletedFromItsOwnSection) {
    // The suffixed entry stands in [SCENERY]; the special editor lists it, and deleting it gives
    // back kLibrary.
    const std::string library = WithLineAfter(kLibrary, "Winter:06F8:Range:0:0", "Dusk(Special):028C:SPECIALA:2:0");
    StartWith(library);
    MacroForm form;
    ActivateMacroForm(MacroEditor::Special, state, form);
    Select(form, "Dusk(Special)");
    DeleteMacro(MacroEditor::Special, state, form);
    EXPECT_EQ(messages.shown, std::vector<Message>{Saying(kDeleted, "Dusk(Special)", "removed from")});
    EXPECT_EQ(Library(), kLibrary);
    EXPECT_EQ(form.list, (std::vector<std::string>{"Beacons(Special)", "Taxi Lamps(Special)"}));
}

// Each canned special fills a macro that the special editor builds as it
// stands, and the library reads back as filled; the other kind's fields stay.
TEST_F(MacroFormTest, EachCannedSpecialBuildsAsFilled) {
    for (const CannedSpecial& special : CannedSpecials()) {
        SCOPED_TRACE(special.caption);
        // Every field starts as "old", so the check below shows that a fill leaves the other
        // kind's fields alone.
        MacroForm form = RangeForm("old", "old", "old", "old");
        form.andValue = "old";
        FillCannedSpecial(form, special);
        const bool range = special.kind == MacroKind::Range;
        EXPECT_EQ(range ? form.andValue : form.minValue + "|" + form.maxValue, range ? "old" : "old|old");
        messages = {};
        BuildMacro(MacroEditor::Special, state, form);
        const std::string name = std::string(special.name) + "(Special)";
        EXPECT_EQ(messages.shown, std::vector<Message>{Saying(kSpecialBuilt, name, "written to")});
        // The entry must read back in [AIRCRAFT] with the special shape of its kind; a mask entry
        // reads back with "0" as its second value.
        const MacroEntry* entry = state.library.EntryShown(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->section, LibrarySection::Aircraft);
        EXPECT_EQ(entry->shape, range ? MacroShape::SpecialRange : MacroShape::SpecialMask);
        EXPECT_EQ(entry->variable, special.variable);
        EXPECT_EQ(entry->value1, range ? special.minValue : special.andValue);
        EXPECT_EQ(entry->value2, range ? special.maxValue : "0");
    }
    // No two share a name: all of them stand in the library side by side.
    std::set<std::string> specials;
    // The set gathers every suffixed name in the library, so two canned specials sharing a name
    // would leave it short of the count.
    for (const MacroEntry& entry : state.library.entries) {
        if (entry.name.ends_with("(Special)")) specials.insert(entry.name);
    }
    EXPECT_EQ(specials.size(), CannedSpecials().size());
}

}  // namespace
}  // namespace quorvel

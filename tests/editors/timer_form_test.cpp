/*
 * Tests the timer editor's form logic without any widgets. Each test fills a TimerForm, calls
 * BuildTimer, DeleteTimer, InitialiseTimerForm or ResetTimerFields against the fixture's state,
 * then compares the library file, the recorded messages and the form's fields. A built timer
 * becomes one line "name(Timer):FF:Range:on:period" under [TIMERS]. The on count is 20 per On
 * second plus its Fine Tune, and the period adds 20 per Off second plus its Fine Tune. A refused
 * build writes nothing and keeps the fields; a successful build or delete resets them and clears
 * the build list through a hook.
 */
#include "editors/timer_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/fatal_error.h"
#include "editor_fixture.h"

namespace quorvel {
namespace {

using testing::EditorTest;
using testing::WithLineAfter;

// Shared first line, title and icon of every time refusal; only the second line, added by Why,
// names the box at fault.
const Message kTimesError{"The ON or OFF times must have a value of 0 to 100", "Timer Field Error",
                          MessageIcon::Warning};
// Shown whole, with no second line, for every kind of name refusal in
// RefusedTimesAndNamesWriteNothing.
const Message kNameError{
    "A timer name must not be blank or begin with ; and must not hold a : or a line break; it may have at most 69 "
    "characters",
    "Timer Field Error", MessageIcon::Warning};
// Each success check below adds a second line naming the trimmed entry and the full library path.
const Message kBuilt{"Your new Timer has been added to the .cfg file and is now ready !", "Timer generation complete",
                     MessageIcon::None};
const Message kDeleted{"The Timer has been deleted from the .cfg file", "Timer deletion complete", MessageIcon::None};

// Fields are moved in as the typed strings, so cases can give blanks, signs and non-numbers
// exactly as a user would enter them; list, resolution and deleteName keep a fresh form's values.
TimerForm Timer(std::string name, std::string on, std::string onFine, std::string off, std::string offFine) {
    TimerForm form;
    form.name = std::move(name);
    form.onTime = std::move(on);
    form.onFineTune = std::move(onFine);
    form.offTime = std::move(off);
    form.offFineTune = std::move(offFine);
    return form;
}

// The build windows' lists are not in this layer: the hook they set on the state stands in for them.
class TimerFormTest : public EditorTest {
protected:
    // The hook only raises a flag, so a test can tell whether a build or delete asked for the
    // build list to be forgotten.
    TimerFormTest() {
        state.forgetBuildList = [this] { buildListForgotten = true; };
    }
    // Lowers the flag before an action, so a later true proves that this action called the hook.
    void FillBuildList() { buildListForgotten = false; }
    bool BuildListEmpty() const { return buildListForgotten; }

    bool buildListForgotten = false;
};

TEST_F(TimerFormTest, ATimerLineLandsDirectlyUnderTheTimersHeader) {
    struct Case {
        TimerForm form;
        std::string line;
    };
    // Worked: Blink is 5*20+0 = 100 on and 100+2*20+0 = 140 period. Low has 0*20-5 on and a zero
    // Off count, yet its line shows 1:2. Short parses " 1 " and "+2": 0.33*20 = 6.6, then 6.6+20+2
    // = 28.6. Tuned takes a fractional Fine Tune, and Coarse shows the resolution choice leaves
    // the counts as they are.
    const Case cases[] = {
        {Timer("Blink", "5", "0", "2", "0"), "Blink(Timer):FF:Range:100:140"},
        {Timer("Low", "0", "-5", "0", "0"), "Low(Timer):FF:Range:1:2"},
        {Timer("Long", "100", "5", "100", "-5"), "Long(Timer):FF:Range:2005:4000"},
        {Timer("Short", "0.33", "0", " 1 ", "+2"), "Short(Timer):FF:Range:6.6:28.6"},
        {Timer("Tuned", "1", "0.5", "1", "0"), "Tuned(Timer):FF:Range:20.5:40.5"},
        {Timer(" Spaced ", "1", "0", "1", "0"), " Spaced (Timer):FF:Range:20:40"},
        {[] {
             TimerForm form = Timer("Coarse", "5", "0", "2", "0");
             form.resolution = TimeResolution::TenTimes;
             return form;
         }(),
         "Coarse(Timer):FF:Range:100:140"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case starts from the same library and an empty message record, so the expected line
        // is the only change.
        StartWith(kLibrary);
        messages = {};
        FillBuildList();
        TimerForm form = c.form;
        BuildTimer(state, form);
        EXPECT_EQ(Library(), WithLineAfter(kLibrary, "[TIMERS]", c.line));
        // The name in the message is the line's text up to its first colon with blanks trimmed;
        // for example, " Spaced (Timer)" becomes "Spaced (Timer)".
        const std::string entry = std::string(TrimBlanks(c.line.substr(0, c.line.find(':'))));
        const Message built{
            kBuilt.text + "\n" + entry + " was written to " + (folder.path() / "quorvel.cfg").string() + ".",
            kBuilt.title, kBuilt.icon};
        EXPECT_EQ(messages.shown, std::vector<Message>{built});
        EXPECT_TRUE(BuildListEmpty());
        const TimerForm fresh;
        // After a build the list is read again: the new timer plus the existing "Beacon
        // 1s(Timer)", which comes last.
        EXPECT_EQ(form.list.size(), 2u);
        EXPECT_EQ(form.list.back(), "Beacon 1s(Timer)");
        EXPECT_EQ(form.name, fresh.name);
        // The four time fields are back to "1", "0", "1", "0".
        EXPECT_EQ(form.onTime + form.onFineTune + form.offTime + form.offFineTune, "1010");
        EXPECT_EQ(form.resolution, TimeResolution::Once);
    }
}

// The name is stored with its leading blank but listed trimmed. A second build under that name
// replaces the line instead of adding one, and deleting the trimmed list entry still finds it.
TEST_F(TimerFormTest, ATimerWithALeadingBlankIsFoundAgainAndReplaced) {
    TimerForm form = Timer(" Blink", "5", "0", "2", "0");
    BuildTimer(state, form);
    form = Timer(" Blink", "1", "0", "1", "0");
    BuildTimer(state, form);
    EXPECT_EQ(Library(), WithLineAfter(kLibrary, "[TIMERS]", " Blink(Timer):FF:Range:20:40"));
    EXPECT_EQ(form.list.front(), "Blink(Timer)");

    ChooseTimerForDeletion(form, form.list.front());
    DeleteTimer(state, form);
    EXPECT_EQ(Library(), kLibrary);
}

// The Part's first line, then the box at fault and why.
Message Why(const std::string& reason) {
    return {kTimesError.text + "\n" + reason, kTimesError.title, kTimesError.icon};
}

TEST_F(TimerFormTest, RefusedTimesAndNamesWriteNothing) {
    struct Case {
        TimerForm form;
        Message message;
    };
    // The count cases show the 32767 limit. In the first, 1 second is 20, plus 32748 gives an on
    // count of 32768. In the second, the on count is 20 and the Off count is 100*20+30748 = 32748,
    // so the period is 32768. The name cases cover empty, blank-only, ";" after leading blanks, a
    // colon, a line break and 70 characters.
    const Case cases[] = {
        {Timer("T", "100.5", "0", "1", "0"), Why("On Time Sec. holds 100.5: a time is from 0 to 100 seconds.")},
        {Timer("T", "1", "0", "-1", "0"), Why("Off Time Sec. holds -1: a time is from 0 to 100 seconds.")},
        {Timer("T", "", "0", "1", "0"), Why("On Time Sec. holds \"\", which is not a number.")},
        {Timer("T", "abc", "0", "1", "0"), Why("On Time Sec. holds \"abc\", which is not a number.")},
        {Timer("T", "5s", "0", "1", "0"), Why("On Time Sec. holds \"5s\", which is not a number.")},
        {Timer("T", "1", "", "1", "0"), Why("The Fine Tune of On Time Sec. holds \"\", which is not a number.")},
        {Timer("T", "1", "0", "1", "1.2.3"),
         Why("The Fine Tune of Off Time Sec. holds \"1.2.3\", which is not a number.")},
        {Timer("T", "1", "32748", "1", "0"),
         Why("The on count is 32768 and the period 32788 (20 a second plus the Fine Tune); neither may be more than "
             "32767: make a Fine Tune smaller.")},
        {Timer("T", "1", "0", "100", "30748"),
         Why("The on count is 20 and the period 32768 (20 a second plus the Fine Tune); neither may be more than "
             "32767: make a Fine Tune smaller.")},
        {Timer("", "1", "0", "1", "0"), kNameError},
        {Timer("   ", "1", "0", "1", "0"), kNameError},
        {Timer(" ;T", "1", "0", "1", "0"), kNameError},
        {Timer("T:1", "1", "0", "1", "0"), kNameError},
        {Timer("T\n1", "1", "0", "1", "0"), kNameError},
        {Timer(std::string(70, 't'), "1", "0", "1", "0"), kNameError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.name + "|" + c.form.onTime + "|" + c.form.onFineTune + "|" + c.form.offTime + "|" +
                     c.form.offFineTune);
        messages = {};
        FillBuildList();
        TimerForm form = c.form;
        BuildTimer(state, form);
        EXPECT_EQ(Library(), kLibrary);
        EXPECT_EQ(messages.shown, std::vector<Message>{c.message});
        // A refusal must not clear the build windows' list.
        EXPECT_FALSE(BuildListEmpty());
        EXPECT_EQ(form.name, c.form.name) << "the fields stay for mending";
    }
    // The largest counts the simulator holds, and the longest name the reader takes.
    TimerForm form = Timer(std::string(69, 't'), "1", "32746", "0", "-5");
    BuildTimer(state, form);
    // Traced: the on count is 20+32746 = 32766, and Off 0 with Fine Tune -5 still gives a period
    // of 32767, one above the on count, as Low's 1:2 did.
    EXPECT_EQ(Library(), WithLineAfter(kLibrary, "[TIMERS]", std::string(69, 't') + "(Timer):FF:Range:32766:32767"));
    // Loading the library again shows that the loader also accepts the 69-character line.
    EXPECT_NO_THROW(LoadMacroLibrary(state));
}

TEST_F(TimerFormTest, DeleteRemovesTheChosenTimerAndStartsAfresh) {
    TimerForm form;
    // Each call appends the library's timers to the list, so the second call leaves a duplicate
    // entry.
    InitialiseTimerForm(state, form);
    EXPECT_EQ(form.list, std::vector<std::string>{"Beacon 1s(Timer)"});
    InitialiseTimerForm(state, form);
    EXPECT_EQ(form.list.size(), 2u) << "initialisation adds to the list";

    // With no timer chosen, DeleteTimer only shows an informational message and writes nothing.
    DeleteTimer(state, form);
    EXPECT_EQ(Library(), kLibrary);
    EXPECT_EQ(messages.shown,
              std::vector<Message>{
                  (Message{"No timer is selected. Click a timer in the Current Timers list first, then Delete Timer.",
                           "Delete Timer", MessageIcon::Information})});
    messages.shown.clear();

    FillBuildList();
    form.name = "typed";
    ChooseTimerForDeletion(form, "Beacon 1s(Timer)");
    DeleteTimer(state, form);
    std::string expected = kLibrary;
    // "Beacon 1s(Timer)" is the last line of kLibrary, so erasing from it to the end leaves the
    // library without that timer.
    expected.erase(expected.find("Beacon 1s(Timer)"));
    EXPECT_EQ(Library(), expected);
    const Message deleted{
        kDeleted.text + "\nBeacon 1s(Timer) was removed from " + (folder.path() / "quorvel.cfg").string() + ".",
        kDeleted.title, kDeleted.icon};
    EXPECT_EQ(messages.shown, std::vector<Message>{deleted});
    // The list is read again from the library, which now holds no timers, so the earlier duplicate
    // is gone as well.
    EXPECT_TRUE(form.list.empty());
    EXPECT_EQ(form.deleteName, "None Selected ");
    EXPECT_EQ(form.name, "My Timer");
    EXPECT_TRUE(BuildListEmpty());
}

TEST_F(TimerFormTest, ExitResetsTheFieldsButNotTheList) {
    TimerForm form = Timer("typed", "9", "2", "8", "1");
    form.list = {"A(Timer)"};
    form.resolution = TimeResolution::Tenth;
    form.deleteName = "A(Timer)";
    // Every field returns to a fresh TimerForm's value except the list, which is kept as it was.
    ResetTimerFields(form);
    TimerForm expected;
    expected.list = {"A(Timer)"};
    EXPECT_EQ(form.list, expected.list);
    EXPECT_EQ(form.name, "My Timer");
    EXPECT_EQ(form.onTime + form.onFineTune + form.offTime + form.offFineTune, "1010");
    EXPECT_EQ(form.resolution, TimeResolution::Once);
    EXPECT_EQ(form.deleteName, "None Selected ");
}

TEST_F(TimerFormTest, ABuildTakesTheSettingsBackFromTheFile) {
    // Only the in-memory setting is changed; it reads "YES" again after the build, so BuildTimer
    // takes the settings from the file.
    state.settings.sendToSdlFolder = "NO";
    TimerForm form = Timer("Blink", "5", "0", "2", "0");
    BuildTimer(state, form);
    EXPECT_EQ(state.settings.sendToSdlFolder, "YES");
}

}  // namespace
}  // namespace quorvel

// What the macro editors and the timer editor share: how a build and a delete
// meet a library that is missing, or lacks the section they change.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/fatal_error.h"
#include "editor_fixture.h"
#include "editors/macro_form.h"
#include "editors/timer_form.h"

namespace quorvel {
namespace {

using testing::EditorTest;

using Action = std::function<void(AppState&)>;

// Captures editor and section by value and fills a fresh And-kind form only when run, so the table
// holds each build before StartWith writes that case's library.
Action MacroBuild(MacroEditor editor, MacroSection section) {
    return [=](AppState& state) {
        MacroForm form;
        form.section = section;
        form.kind = MacroKind::And;
        form.name = "Night";
        form.variable = "028C";
        form.andValue = "4";
        BuildMacro(editor, state, form);
    };
}

// One list line, selected at index 0, stands in for activation and a click; the delete then meets
// the library the case just wrote.
Action MacroDelete(MacroEditor editor, MacroSection section, const std::string& name) {
    return [=](AppState& state) {
        MacroForm form;
        form.section = section;
        form.list = {name};
        form.selected = 0;
        DeleteMacro(editor, state, form);
    };
}

// Every timer field is filled, so a build passes its field checks and reaches the library.
TimerForm Blink() {
    TimerForm form;
    form.name = "Blink";
    form.onTime = "5";
    form.onFineTune = "0";
    form.offTime = "2";
    form.offFineTune = "0";
    return form;
}

void TimerBuild(AppState& state) {
    TimerForm form = Blink();
    BuildTimer(state, form);
}

void TimerDelete(AppState& state) {
    TimerForm form = Blink();
    // The chosen text carries a (Timer) suffix that the form's name lacks.
    ChooseTimerForDeletion(form, "Blink(Timer)");
    DeleteTimer(state, form);
}

// For "[TIMERS]": "quorvel.cfg has no [TIMERS] section, so nothing was changed. Add the line
// [TIMERS] to quorvel.cfg and try again."
Message SectionMissing(const std::string& header) {
    return {"quorvel.cfg has no " + header + " section, so nothing was changed. Add the line " + header +
                " to quorvel.cfg and try again.",
            "Section Missing", MessageIcon::Warning};
}

TEST_F(EditorTest, AMissingSectionChangesNothingAndSaysSo) {
    struct Case {
        const char* what;
        std::string library;
        Action action;
        std::string header;
    };
    const std::string noScenery = "[AIRCRAFT]\r\nGear Up:0BE8:Range:0:0\r\n[TIMERS]\r\n";
    // Each library lacks just the section its action targets; Gear Up stands in [AIRCRAFT], which
    // does not let a [SCENERY] delete of it go ahead.
    const Case cases[] = {
        {"normal build", noScenery, MacroBuild(MacroEditor::Normal, MacroSection::Scenery), "[SCENERY]"},
        {"normal delete", noScenery, MacroDelete(MacroEditor::Normal, MacroSection::Scenery, "Gear Up"), "[SCENERY]"},
        {"special build", "[SCENERY]\r\n[TIMERS]\r\n", MacroBuild(MacroEditor::Special, MacroSection::Aircraft),
         "[AIRCRAFT]"},
        {"timer build", "[AIRCRAFT]\r\n[SCENERY]\r\n", TimerBuild, "[TIMERS]"},
        {"timer delete", "[AIRCRAFT]\r\n[SCENERY]\r\n", TimerDelete, "[TIMERS]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(c.library);
        messages = {};
        c.action(state);
        // Compared byte for byte, CRLF included.
        EXPECT_EQ(Library(), c.library);
        EXPECT_EQ(messages.shown, std::vector<Message>{SectionMissing(c.header)});
    }
}

TEST_F(EditorTest, AMissingLibraryEndsTheProgramWithTheEditorsMessage) {
    // Removed once before the loop, so each action meets a folder without the library.
    std::filesystem::remove(folder.path() / "quorvel.cfg");
    struct Case {
        const char* what;
        Action action;
        Message message;
    };
    const Case cases[] = {
        {"normal build",
         MacroBuild(MacroEditor::Normal, MacroSection::Aircraft),
         {"Unable to find quorvel.cfg  file", "File Error", MessageIcon::Error}},
        {"special build",
         MacroBuild(MacroEditor::Special, MacroSection::Aircraft),
         {"Unable to find quorvel.cfg  file", "File Error", MessageIcon::Error}},
        {"normal delete",
         MacroDelete(MacroEditor::Normal, MacroSection::Aircraft, "Logo"),
         {"Unable to find quorvel.cfg file", "File Error", MessageIcon::Error}},
        {"special delete",
         MacroDelete(MacroEditor::Special, MacroSection::Aircraft, "Logo"),
         {"Unable to find quorvel.cfg file", "File Error", MessageIcon::Error}},
        {"timer build", TimerBuild, {"Unable to find quorvel.cfg file", "File Error", MessageIcon::None}},
        {"timer delete", TimerDelete, {"Unable to find quorvel.cfg file", "File Error", MessageIcon::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.action(state);
            // Records a case that returns normally but lets the loop go on.
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalError& error) {
            // The icon counts: timer cases expect none, and macro builds expect two blanks before
            // "file" where deletes have one.
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

}  // namespace
}  // namespace quorvel

/*
 * Drives the real TimerWindow through Qt Test. Each slot gets a fresh program folder, state and
 * build lists from init, types into controls found by object name, clicks buttons, then compares
 * controls, recorded messages and the library file. BuildWindow instances share the same AppState
 * and BuildLists and list a new timer once they are activated again. A build also empties the
 * current build list. cleanup destroys the window, the lists and the state in the reverse order of
 * their creation, because the first two are constructed from the state.
 */
#include "editors/timer_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "sdl/build/build_window.h"
#include "window_fixture.h"

namespace quorvel {

using testing::Click;
using testing::ClickLine;
using testing::Control;
using testing::Lines;
using testing::ShowActive;

class TimerWindowTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init can make new objects for every slot and cleanup can choose the
    // order of destruction.
    std::unique_ptr<testing::WindowTestState> test_;
    std::unique_ptr<BuildLists> buildLists_;
    std::unique_ptr<TimerWindow> window_;

    QLineEdit* Box(const char* name) { return Control<QLineEdit>(window_.get(), name); }
    QString Text(const char* name) { return Box(name)->text(); }
    QComboBox* Combo(const char* name) { return Control<QComboBox>(window_.get(), name); }
    bool Checked(const char* name) { return Control<QRadioButton>(window_.get(), name)->isChecked(); }
    // The box is cleared first, so the keystrokes replace the default instead of appending to it;
    // for an editable combo its edit text is cleared.
    void Type(QWidget* box, const QString& text) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->clear();
        if (auto* combo = qobject_cast<QComboBox*>(box)) combo->clearEditText();
        QTest::keyClicks(box, text);
    }
    // These are the values a fresh window shows and that a build, delete or Exit must restore: 1
    // and 0 for both times, "My Timer", "None Selected " with its trailing blank, and the 1 X
    // resolution.
    void VerifyDefaults() {
        QCOMPARE(Text("ontimetext") + "|" + Text("offtimetext"), "1|1");
        QCOMPARE(Combo("onfinetune")->currentText() + "|" + Combo("offfinetune")->currentText(), "0|0");
        QCOMPARE(Text("Timer_name"), "My Timer");
        QCOMPARE(Text("deletetimername"), "None Selected ");
        QVERIFY(Checked("button1x") && !Checked("button10x") && !Checked("buttonfractionx"));
    }

private slots:
    void init() {
        test_ = std::make_unique<testing::WindowTestState>();
        buildLists_ = std::make_unique<BuildLists>(test_->state);
        window_ = std::make_unique<TimerWindow>(test_->state);
        // Shown and activated so that key clicks reach the controls.
        ShowActive(*window_);
    }
    void cleanup() {
        window_.reset();
        buildLists_.reset();
        test_.reset();
    }

    void it_shows_its_controls_with_their_defaults() {
        QCOMPARE(window_->objectName(), "BuildTimSDL");
        QCOMPARE(window_->windowTitle(), "Build a Custom Timer");
        QVERIFY(window_->findChild<QAction*>("mnu_click"));
        QVERIFY(window_->findChild<QAction*>("mnu_tut"));
        QStringList labels;
        for (const QLabel* label : window_->findChildren<QLabel*>()) labels << label->text();
        labels.sort();
        // The labels are sorted before comparing, so only which texts appear counts, not their
        // order in the layout.
        QCOMPARE(labels, (QStringList{"0 - 100", "0 - 100", "Current Timers", "Fine Tune", "Fine Tune ",
                                      "Timer name to be generated", "Timer to be deleted"}));
        const std::tuple<const char*, const char*, const char*> frames[] = {
            {"Frame1", "On Time Sec.", "The on time or display time of your timer"},
            {"Frame2", "Off Time Sec.", "Off time or not display time for the timer"},
            {"Frame3", "Time Resolution", "select any resolution for on time and off time settings"}};
        for (const auto& [name, title, tip] : frames) {
            auto* frame = Control<QGroupBox>(window_.get(), name);
            QCOMPARE(frame->title(), title);
            QCOMPARE(frame->toolTip(), tip);
        }
        const std::pair<const char*, const char*> captions[] = {{"button10x", "10 X"},
                                                                {"button1x", "1 X"},
                                                                {"buttonfractionx", ".1 X"},
                                                                {"Buildtimer", "&Build Timer"},
                                                                {"macrodelete", "&Delete Timer"},
                                                                {"Exit", "E&xit"}};
        for (const auto& [name, caption] : captions) {
            QCOMPARE(Control<QAbstractButton>(window_.get(), name)->text(), caption);
        }
        QCOMPARE(Control<QListWidget>(window_.get(), "List1")->toolTip(), "Click on any macro to select for deletion");
        QCOMPARE(Box("Timer_name")->toolTip(), "Name of your new macro");
        QVERIFY(Box("deletetimername")->isReadOnly());
        // Both Fine Tune combos list -5 to 5 but stay editable, so values outside the list can be
        // typed.
        for (const char* name : {"onfinetune", "offfinetune"}) {
            QStringList steps;
            for (int i = 0; i < Combo(name)->count(); ++i) steps << Combo(name)->itemText(i);
            QCOMPARE(steps, (QStringList{"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}));
            QVERIFY(Combo(name)->isEditable());
        }
        QCOMPARE(Lines(window_.get(), "List1"), QStringList{"Beacon 1s(Timer)"});
        VerifyDefaults();
    }

    void build_adds_the_timer_and_starts_afresh() {
        // This entry stands in for a half-made build; a successful timer build must empty it.
        buildLists_->Current().items = {{"Day", "(TRUE)"}};
        Type(Box("ontimetext"), "5");
        Type(Combo("onfinetune"), "-3");
        Type(Box("offtimetext"), "2");
        Type(Box("Timer_name"), "Blink");
        Click(window_.get(), "button10x");
        // The 10 X choice leaves the counts unchanged: 5*20-3 = 97 on, and 97+2*20 = 137 period.
        Click(window_.get(), "Buildtimer");
        QCOMPARE(
            test_->messages.shown.back(),
            (Message{"Your new Timer has been added to the .cfg file and is now ready !\nBlink(Timer) was written to " +
                         (test_->folder.path() / "quorvel.cfg").string() + ".",
                     "Timer generation complete", MessageIcon::None}));
        QVERIFY(test_->Library().ends_with(
            "[TIMERS]\r\nBlink(Timer):FF:Range:97:137\r\nBeacon 1s(Timer):FF:Range:20:40\r\n"));
        // The new timer is listed above the existing one, matching its place directly under
        // [TIMERS] in the file.
        QCOMPARE(Lines(window_.get(), "List1"), (QStringList{"Blink(Timer)", "Beacon 1s(Timer)"}));
        QVERIFY(buildLists_->Current().items.empty());
        VerifyDefaults();
    }

    void refused_times_write_nothing_and_keep_the_fields() {
        Type(Box("ontimetext"), "abc");
        Click(window_.get(), "Buildtimer");
        QCOMPARE(test_->messages.shown.back(),
                 (Message{"The ON or OFF times must have a value of 0 to 100\nOn Time Sec. holds \"abc\", which is not "
                          "a number.",
                          "Timer Field Error", MessageIcon::Warning}));
        QCOMPARE(test_->Library(), std::string(testing::kWindowLibrary));
        // After the refusal the box still holds "abc", so the user can correct it.
        QCOMPARE(Text("ontimetext"), "abc");
    }

    // The arrow keys choose the timer to delete, as a click does.
    void the_keyboard_chooses_the_timer_to_delete() {
        Type(Box("Timer_name"), "Blink");
        Click(window_.get(), "Buildtimer");
        ClickLine(window_.get(), "List1", "Blink(Timer)");
        QCOMPARE(Text("deletetimername"), "Blink(Timer)");
        // The new timer is listed first, so Down moves from Blink(Timer) to Beacon 1s(Timer), and
        // the delete box follows.
        QTest::keyClick(testing::Control<QListWidget>(window_.get(), "List1"), Qt::Key_Down);
        QCOMPARE(Text("deletetimername"), "Beacon 1s(Timer)");
    }

    void a_clicked_timer_is_deleted() {
        // With no selection, the delete button shows an informational message and the file stays
        // unchanged.
        Click(window_.get(), "macrodelete");
        QCOMPARE(test_->messages.shown,
                 std::vector<Message>{(
                     Message{"No timer is selected. Click a timer in the Current Timers list first, then Delete Timer.",
                             "Delete Timer", MessageIcon::Information})});
        QCOMPARE(test_->Library(), std::string(testing::kWindowLibrary));

        ClickLine(window_.get(), "List1", "Beacon 1s(Timer)");
        QCOMPARE(Text("deletetimername"), "Beacon 1s(Timer)");
        Click(window_.get(), "macrodelete");
        QCOMPARE(test_->messages.shown.back(),
                 (Message{"The Timer has been deleted from the .cfg file\nBeacon 1s(Timer) was removed from " +
                              (test_->folder.path() / "quorvel.cfg").string() + ".",
                          "Timer deletion complete", MessageIcon::None}));
        // The only timer is gone, so the file ends with the bare header and the list is empty.
        QVERIFY(test_->Library().ends_with("[TIMERS]\r\n"));
        QVERIFY(Lines(window_.get(), "List1").isEmpty());
        QCOMPARE(Text("deletetimername"), "None Selected ");
    }

    void a_new_timer_appears_in_the_open_build_windows_after_their_activate() {
        // An empty VarPresets.cfg is made in the folder, and fsdsPath pointing there is saved,
        // before the build windows are created.
        test_->folder.Write("VarPresets.cfg", "");
        test_->state.settings.fsdsPath = test_->folder.path().string();
        QVERIFY(WriteSettings(test_->state));
        BuildWindow aircraft(SdlKind::Aircraft, test_->state, *buildLists_);
        BuildWindow scenery(SdlKind::Scenery, test_->state, *buildLists_);
        for (BuildWindow* build : {&aircraft, &scenery}) {
            ShowActive(*build);
            // Before the build, each window lists the fixture's timer and not the new one.
            QVERIFY(Lines(build, "List1").contains("Beacon 1s(Timer)"));
            QVERIFY(!Lines(build, "List1").contains("Blink(Timer)"));
        }
        ShowActive(*window_);
        Type(Box("Timer_name"), "Blink");
        Click(window_.get(), "Buildtimer");
        // Each build window is activated again before its list is checked; the single recorded
        // message shows the build windows added none of their own.
        for (BuildWindow* build : {&aircraft, &scenery}) {
            ShowActive(*build);
            QVERIFY(Lines(build, "List1").contains("Blink(Timer)"));
        }
        QCOMPARE(test_->messages.shown.size(), 1u);
    }

    void exit_resets_the_fields_and_showing_again_keeps_the_list() {
        Type(Box("Timer_name"), "typed");
        Type(Box("ontimetext"), "7");
        Click(window_.get(), "buttonfractionx");
        // Exit hides the window without destroying it, so the same object can be shown again.
        Click(window_.get(), "Exit");
        QVERIFY(!window_->isVisible());
        // The library is changed on disk and reloaded while the window is hidden.
        test_->folder.Write("quorvel.cfg", "[TIMERS]\r\nOther(Timer):FF:Range:1:2\r\n");
        LoadMacroLibrary(test_->state);
        ShowActive(*window_);
        VerifyDefaults();
        // Showing again restores the defaults but keeps the earlier list, so it shows "Beacon
        // 1s(Timer)" and not "Other(Timer)".
        QCOMPARE(Lines(window_.get(), "List1"), QStringList{"Beacon 1s(Timer)"});
    }
};

}  // namespace quorvel

// Qt Test creates the application object and runs every private slot, calling init before and
// cleanup after each one.
QTEST_MAIN(quorvel::TimerWindowTest)
#include "timer_window_test.moc"

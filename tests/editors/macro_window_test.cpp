/*
 * Drives MacroWindow through Qt Test with real widgets found by object name. Text1 holds the
 * variable, Text2 and Text3 the minimum and maximum, and Text4 the mask. init gives each slot a
 * fresh WindowTestState, and Open makes a window on its state and shows it active, which fills the
 * form. Most slots read the messages recorded in that state; two install a QtMessageSink so real
 * boxes appear and are answered from inside their own event loops. cleanup drops the window before
 * the state it was opened on.
 */
#include "editors/macro_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "widgets/qt_message_sink.h"
#include "window_fixture.h"

namespace quorvel {

using testing::Click;
using testing::ClickLine;
using testing::Control;
using testing::Lines;
using testing::ShowActive;

class MacroWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::WindowTestState> test_;
    std::unique_ptr<MacroWindow> window_;

    // Replaces any window already open; ShowActive makes it the active window, which fills its
    // fields from the library.
    void Open(MacroEditor editor) {
        window_ = std::make_unique<MacroWindow>(editor, test_->state);
        ShowActive(*window_);
    }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>(window_.get(), name); }
    QString Text(const char* name) { return Box(name)->text(); }
    bool Checked(const char* name) { return Control<QRadioButton>(window_.get(), name)->isChecked(); }
    // Keystrokes rather than setText, so the field reacts as it would to someone typing.
    void Type(const char* name, const QString& text) {
        Box(name)->clear();
        QTest::keyClicks(Box(name), text);
    }
    // A field in use is enabled on the normal background; one not in use is
    // disabled and drawn in the colour of the menu bar.
    void VerifyInUse(const char* name, bool inUse) {
        QLineEdit* box = Box(name);
        QCOMPARE(box->isEnabled(), inUse);
        const QPalette palette = box->palette();
        // The unused look is read from the palette: the field's Base colour equals its Window
        // colour only when the field is not in use.
        QCOMPARE(palette.color(QPalette::Base) == palette.color(QPalette::Window), !inUse);
    }
    QStringList Labels() {
        QStringList labels;
        for (const QLabel* label : window_->findChildren<QLabel*>()) labels << label->text();
        // Sorted, so the comparison does not depend on the order in which the labels were made.
        labels.sort();
        return labels;
    }

private slots:
    void init() { test_ = std::make_unique<testing::WindowTestState>(); }
    void cleanup() {
        // The window goes first, so it never outlives the state it was opened on.
        window_.reset();
        test_.reset();
    }

    void normal_macro_shows_its_controls_and_the_first_aircraft_macro() {
        Open(MacroEditor::Normal);
        QCOMPARE(window_->objectName(), "Normal_Macro");
        QCOMPARE(window_->windowTitle(), "Build Macro Using Normal Variables");
        QCOMPARE(Labels(), (QStringList{"And Value", "Current Normal Macros", "FS2000 Variable",
                                        "Macro Name to Be Generated", "Max Value", "Min Value"}));
        const std::pair<const char*, const char*> captions[] = {
            {"air_type", "Aircraft"},  {"sce_type", "Scenery"},       {"Range1", "Range"},
            {"mand", "And"},           {"Build_mac", "&Build Macro"}, {"Load_mac", "&Load Macro"},
            {"delete_mac", "&Delete"}, {"clear_mac", "&Clear"},       {"exit_mac", "E&xit"}};
        // Captions include their "&" mnemonic markers, so a changed accelerator fails here.
        for (const auto& [name, caption] : captions) {
            QCOMPARE(Control<QAbstractButton>(window_.get(), name)->text(), caption);
        }
        QCOMPARE(Control<QGroupBox>(window_.get(), "Frame1")->title(), "Scenery Type");
        QCOMPARE(Control<QGroupBox>(window_.get(), "Frame2")->title(), "Macro Type");
        QVERIFY(window_->findChild<QAction*>("mnu_help"));
        QVERIFY(window_->findChild<QAction*>("mnu_tut"));

        QCOMPARE(Lines(window_.get(), "List1"), QStringList{"Gear Up"});
        QCOMPARE(Text("mac_name"), "Gear Up");
        QCOMPARE(Text("Text1"), "0BE8");
        // "00" is Min Value "0" followed by Max Value "0", the first [AIRCRAFT] macro's range.
        QCOMPARE(Text("Text2") + Text("Text3"), "00");
        QVERIFY(Checked("air_type") && Checked("Range1"));
        VerifyInUse("Text2", true);
        VerifyInUse("Text4", false);

        // Choosing And takes Min Value and Max Value out of use and puts the mask in; choosing
        // Range again swaps them back.
        Click(window_.get(), "mand");
        VerifyInUse("Text2", false);
        VerifyInUse("Text3", false);
        VerifyInUse("Text4", true);
        Click(window_.get(), "Range1");
        VerifyInUse("Text3", true);
        VerifyInUse("Text4", false);
    }

    void normal_macro_builds_loads_and_deletes_a_macro() {
        Open(MacroEditor::Normal);
        // Clear empties the shown macro's fields, so the build uses only what is typed below.
        Click(window_.get(), "clear_mac");
        QCOMPARE(Text("Text1") + Text("Text2") + Text("mac_name"), "");
        Type("Text1", "0D0C");
        Click(window_.get(), "mand");
        Type("Text4", "100");
        Type("mac_name", " Logo ");
        Click(window_.get(), "Build_mac");
        // One question, the build check, asked and answered; the success message comes last.
        QCOMPARE(test_->messages.asked.size(), 1u);
        QCOMPARE(test_->messages.shown.back().title, "Macro Generation Complete");
        QVERIFY(test_->Library().starts_with("[AIRCRAFT]\r\nLogo:0D0C:And:100:0\r\nGear Up:"));
        QCOMPARE(Lines(window_.get(), "List1"), (QStringList{"Logo", "Gear Up"}));
        // The file holds the trimmed "Logo", but the field keeps the blanks as typed.
        QCOMPARE(Text("mac_name"), " Logo ");

        // Switching to Scenery lists that section and loads Day, an And macro, so And becomes
        // checked.
        Click(window_.get(), "sce_type");
        QCOMPARE(Lines(window_.get(), "List1"), (QStringList{"Day", "Winter"}));
        QCOMPARE(Text("mac_name"), "Day");
        QVERIFY(Checked("mand"));
        ClickLine(window_.get(), "List1", "Winter");
        Click(window_.get(), "Load_mac");
        QCOMPARE(Text("mac_name"), "Winter");
        QCOMPARE(Text("Text1"), "06F8");
        QVERIFY(Checked("Range1") && Checked("sce_type"));

        // After the delete the window returns to [AIRCRAFT], whose list now starts with the Logo
        // just built.
        Click(window_.get(), "delete_mac");
        QCOMPARE(test_->messages.asked.back().title, "Delete Macro");
        QCOMPARE(test_->messages.shown.back().title, "Macro deletion complete");
        QVERIFY(test_->Library().find("Winter") == std::string::npos);
        QVERIFY(Checked("air_type"));
        QCOMPARE(Lines(window_.get(), "List1"), (QStringList{"Logo", "Gear Up"}));
        QCOMPARE(Text("mac_name"), "Logo");
    }

    // The special window has no section options, and its Canned Specials menu lists entries and
    // submenus in a fixed order.
    void special_macro_offers_the_canned_specials_in_menu_order() {
        Open(MacroEditor::Special);
        QCOMPARE(window_->objectName(), "Special_macro");
        QCOMPARE(window_->windowTitle(), "Build Macro Using FS2000 Special Variables");
        QVERIFY(!window_->findChild<QRadioButton*>("air_type"));
        QVERIFY(window_->findChild<QAction*>("mnu_spec_help"));
        QVERIFY(window_->findChild<QAction*>("mnu_tut"));
        QCOMPARE(Labels(), (QStringList{"And Value", "Current Special Macros", "FS2000 Variable",
                                        "Macro Name to Be Generated", "Max Value", "Min Value"}));
        auto* canned = Control<QMenu>(window_.get(), "mnu_canned");
        QCOMPARE(canned->title(), "Canned &Specials");
        QStringList items;
        for (QAction* action : canned->actions()) {
            // Top-level items are taken as they stand, and submenu items as "parent>item" in their
            // menu's order.
            if (!action->menu()) {
                items << action->text();
                continue;
            }
            for (QAction* item : action->menu()->actions()) items << action->text() + ">" + item->text();
        }
        QCOMPARE(items, (QStringList{"Thrust Reversers", "Aircraft Lighting>Taxi Lights",
                                     "Aircraft Lighting>Navigation Lights", "Aircraft Lighting>Beacons",
                                     "Aircraft Lighting>Landing Lights", "Aircraft Lighting>Strobe Lights",
                                     "Aircraft Lighting>Panel Lights", "Aircraft Lighting>Recognition Lights",
                                     "Aircraft Lighting>Wing Lights", "Aircraft Lighting>Logo Lights", "Parking Brake",
                                     "Elevator Trim>Elevator up", "Elevator Trim>Elevator Down"}));

        QCOMPARE(Lines(window_.get(), "List1"), (QStringList{"Beacons(Special)", "Taxi Lamps(Special)"}));
        QCOMPARE(Text("mac_name"), "My Special Macro");
        // The strobe fill comes after the reversers fill and replaces the variable, name and kind,
        // but leaves Min Value and Max Value holding the reversers' range.
        Control<QAction>(window_.get(), "mnu_reversers")->trigger();
        Control<QAction>(window_.get(), "mnu_strobe")->trigger();
        QCOMPARE(Text("Text1"), "0D0C");
        QCOMPARE(Text("Text4"), "10");
        QCOMPARE(Text("Text2") + "|" + Text("Text3"), "-4096|-1");
        QCOMPARE(Text("mac_name"), "Strobe Lamps");
        QVERIFY(Checked("mand"));
        VerifyInUse("Text2", false);

        Click(window_.get(), "Build_mac");
        // The special build asks nothing, writes its line under [AIRCRAFT], remembers the name and
        // puts the entry first in the list.
        QVERIFY(test_->messages.asked.empty());
        QCOMPARE(test_->messages.shown.back().title, "Macro Generation Complete");
        QVERIFY(test_->Library().starts_with("[AIRCRAFT]\r\nStrobe Lamps(Special):0D0C:SPECIALA:10:0\r\n"));
        QCOMPARE(test_->state.settings.lastSpecialName, "Strobe Lamps");
        QCOMPARE(Lines(window_.get(), "List1").first(), "Strobe Lamps(Special)");

        ClickLine(window_.get(), "List1", "Taxi Lamps(Special)");
        Click(window_.get(), "Load_mac");
        QCOMPARE(Text("mac_name"), "Taxi Lamps");
        QCOMPARE(Text("Text4"), "8");
    }

    // A return keeps what was typed; a library changed meanwhile starts the editor afresh.
    void coming_back_keeps_what_was_typed_unless_the_library_changed() {
        // Each editor is shown, left for another window and shown again; the typed text must
        // survive while the library file stays as it was.
        for (const MacroEditor editor : {MacroEditor::Normal, MacroEditor::Special}) {
            Open(editor);
            if (editor == MacroEditor::Normal) Click(window_.get(), "sce_type");
            Type("Text1", "typed");
            QWidget other;
            other.setObjectName("Other");
            ShowActive(other);
            ShowActive(*window_);
            QCOMPARE(Text("Text1"), "typed");
            if (editor == MacroEditor::Normal) QVERIFY(Checked("sce_type"));

            ShowActive(other);
            // An appended comment line changes the file's text, so the next activation starts
            // afresh: the normal editor returns to [AIRCRAFT] and 0BE8, and the special editor to
            // its remembered name, which has no entry.
            test_->folder.Write("quorvel.cfg", test_->Library() + "; changed\r\n");
            ShowActive(*window_);
            QCOMPARE(Text("Text1"), editor == MacroEditor::Normal ? "0BE8" : "");
            if (editor == MacroEditor::Normal) QVERIFY(Checked("air_type"));
        }
    }

    void its_own_message_box_does_not_run_the_activation_again() {
        QtMessageSink sink;
        test_ = std::make_unique<testing::WindowTestState>(&sink);
        Open(MacroEditor::Special);
        Click(window_.get(), "clear_mac");
        Type("Text1", "0D0C");
        QString shown;
        // Ok is pressed on the next real box, and its text is kept in shown.
        testing::AnswerNextBox(QMessageBox::Ok, &shown);
        Click(window_.get(), "Build_mac");
        QCOMPARE(shown, "There are some fields left blank or incorrect\nMin Value is blank.");
        // Showing the window after its own box has closed must not start the form afresh, so the
        // typed variable stays.
        ShowActive(*window_);
        QCOMPARE(Text("Text1"), "0D0C");
        QCOMPARE(Text("mac_name"), "My Special Macro");
    }

    // A message stands over what its operation did: the macro just built is
    // in the list while the box that says so is up.
    void a_message_box_stands_over_the_new_list() {
        QtMessageSink sink;
        test_ = std::make_unique<testing::WindowTestState>(&sink);
        Open(MacroEditor::Normal);
        Click(window_.get(), "clear_mac");
        Type("Text1", "0D0C");
        Click(window_.get(), "mand");
        Type("Text4", "100");
        Type("mac_name", "Logo");
        QStringList titles;
        QStringList listUnderLastBox;
        QTimer answerer;
        // Polls every 10 ms for a modal box, notes its title and the list beneath it, then presses
        // Yes if the box has one, otherwise its first button.
        connect(&answerer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            titles << box->windowTitle();
            listUnderLastBox = Lines(window_.get(), "List1");
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes ? yes : box->buttons().first())->click();
        });
        answerer.start(10);
        // The click returns only after every box has closed, as each box's event loop lets the
        // timer fire and answer it.
        Click(window_.get(), "Build_mac");
        answerer.stop();
        QCOMPARE(titles.back(), "Macro Generation Complete");
        // The list under the last box, the success message, already holds Logo.
        QCOMPARE(listUnderLastBox, (QStringList{"Logo", "Gear Up"}));
    }

    void refused_input_writes_nothing() {
        Open(MacroEditor::Normal);
        Type("Text1", "0D0G");
        Click(window_.get(), "Build_mac");
        // Exactly the field error for the variable, text, title and icon, and the file is
        // unchanged.
        QCOMPARE(test_->messages.shown.back(),
                 (Message{"There are some fields left blank or incorrect\nFS2000 Variable \"0D0G\" is not one to four "
                          "hexadecimal digits, such as 0BC8.",
                          "Gear Field Error", MessageIcon::Warning}));
        QCOMPARE(test_->Library(), std::string(testing::kWindowLibrary));
    }

    void exit_hides_the_window_and_keeps_its_contents() {
        Open(MacroEditor::Special);
        Type("mac_name", "kept");
        // Exit hides the window without destroying it, so its fields keep what was typed.
        Click(window_.get(), "exit_mac");
        QVERIFY(!window_->isVisible());
        QCOMPARE(Text("mac_name"), "kept");
    }
};

}  // namespace quorvel

// QTEST_MAIN makes the application and runs every private slot; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(quorvel::MacroWindowTest)
#include "macro_window_test.moc"

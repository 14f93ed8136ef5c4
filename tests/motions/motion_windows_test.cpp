/*
 * Drives the main window and the four motion editor windows through Qt Test. The tests open the
 * editors by menu and by clicking zones on the main picture, check every control's caption and
 * layout, type into boxes, click buttons, and check what each build writes to disk and shows. Each
 * slot calls Start, which writes a library config, saves settings through a throwaway AppState,
 * and then creates the AppState, BuildLists and MainWindow under test. cleanup tears these down
 * and deletes every leftover top-level window. Messages go to a MessageRecorder unless a test asks
 * for real QMessageBoxes, which AnswerNextBox answers from a timer.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "core/macro_library.h"
#include "core/settings.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "widgets/qt_message_sink.h"

namespace quorvel {
namespace {

using testing::MessageRecorder;
using testing::TempProgramFolder;

// One aircraft entry, "Gear Lights", with empty scenery and timer sections and CRLF line endings.
constexpr const char* kLibrary = "[AIRCRAFT]\r\nGear Lights:6E:Range:0:100\r\n[SCENERY]\r\n[TIMERS]\r\n";

// Returns the first top-level widget with the given objectName, visible or not, or null when there
// is none.
QWidget* TopLevel(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name) return window;
    }
    return nullptr;
}

// Counts only visible windows, so a test can catch a second copy of an editor being opened.
int OpenWindows(const QString& name) {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) ++count;
    }
    return count;
}

// A control's caption, "*" after it when it is bold.
QString Caption(const QWidget* control) {
    // Reads the generic "text" property, so labels, buttons and line edits all work; a widget
    // without that property gives an empty caption.
    const QString text = control->property("text").toString();
    return control->font().bold() ? text + "*" : text;
}

// One row per editor window. menuItem names the main window's action that opens it, zoneX and
// zoneY give a point on the main picture in ClickZone's units, and name is the window's
// objectName.
struct Editor {
    const char* menuItem;
    double zoneX, zoneY;  // 0 when the window has no zone
    const char* name;
    const char* caption;
    QStringList menuItems;  // objectName|caption of the menu bar and its menus
    QStringList controls;   // objectName|caption ("*" for bold)
};

// In each controls entry, nothing after the '|' means the widget's text is empty, as it is for
// boxes, lists, frames and images.
const Editor kEditors[] = {
    {"mnu_surface",
     2000,
     3800,
     "BuildSurface",
     "Build a Control Surface Motion",
     {"|Help", "mnu_help|Quorvel &Help", "mnu_tut|&Tutorials", "mnu_deg|Degree"},
     {"Label1|FSDS Part Axis*",
      "Label2|X",
      "Label3|Y",
      "Label4|Z",
      "build_left_surface|Build Left Surface",
      "build_right_surface|Build Right Surface",
      "reverse_travel|Reverse Travel",
      "loadfields|Keep last Data",
      "Label13|Surface  Type*",
      "Belevator|Elevator",
      "Brudder|Rudder",
      "Baileron|Aileron",
      "Bflap|Flap",
      "Bspoiler|Spoiler",
      "Bruddervator|Ruddervator",
      "Belevon|Elevon",
      "Label8|Surface Sweep*",
      "Label9|Top View",
      "Label10|Degrees",
      "Label5|Surface Bank*",
      "Label11|Front View",
      "Label6|Degrees",
      "Label7|Surface Name to be Generated*",
      "Text1|My Surface",
      "Label12|Current Surfaces*",
      "build_surface|&Build Surface",
      "surface_load|&Load Surface",
      "delete_surface|D&elete Surface",
      "clear_fields|&Clear",
      "exit_elevon|E&xit",
      "fsds_x_axis|",
      "fsds_y_axis|",
      "fsds_z_axis|",
      "surface_sweep|",
      "surface_bank|",
      "Image1|",
      "Image2|",
      "surface_list|"}},
    {"mnu_gear",
     5200,
     4400,
     "BuildGear",
     "Build a Rotating Retracting Landing Gear",
     {"|Help", "mnu_hlp|Quorvel &Help", "mnu_tut|&Tutorials", "deg_mnu|Degree"},
     {"Label12|FSDS Part Axis*",
      "Label11|X",
      "Label10|Y",
      "Label9|Z",
      "Label5|Gear Delay*",
      "no_delay|None",
      "front_delay|Front",
      "back_delay|Back",
      "front_back_delay|Front and Back",
      "Label6|Gear Movements*",
      "build_right|Build Right Gear",
      "build_left|Build Left Gear",
      "reverse_retraction|Reverse Retraction",
      "Reverse_rotation|Reverse Rotation",
      "b_standard|Standard gear",
      "b_rotate|Rotating gear",
      "save_data|Keep Last Data",
      "ret_90|90 retract",
      "ret_180|180 retract",
      "Label3|Heading Deg",
      "Label4|Bank Deg",
      "Label2|Gear Name to be Generated",
      "Label1|Current Gears",
      "build_gear|&Build Gear",
      "Load_gear|&Load Gear",
      "delete_gear|D&elete Gear",
      "clear_gear|&Clear",
      "exit_gear|E&xit",
      "hed_deg|",
      "bank_deg|",
      "Text1|My Gear",
      "surface_list|",
      "Frame1|",
      "Frame2|",
      "Frame3|",
      "Frame4|",
      "Frame5|"}},
    {"mnu_custom",
     7500,
     4200,
     "Custom_motions",
     "Build a Custom Motion",
     {"|Help", "mnu_hlp|Quorvel &Help", "mnu_tut|&Tutorials", "deg_mnu|Degree", "var_lst|Variable List",
      "p1|#1 Propeller Speed---- 58", "p8|#2 Propeller Speed-----5C", "p9|#3 Propeller Speed-----5A",
      "p10|#4 Propeller Speed-----5E", "p2|Landing Gear--------------6E", "p3|Flaps---------------------------6C",
      "p4|Spoilers-----------------------7C", "p5|Elevator----------------------4E",
      "p6|Rudder-----------------------4C", "p7|Ailerons----------------------6A"},
     {"Label12|FSDS Part Axis*",
      "Label11|X",
      "Label10|Y",
      "Label9|Z",
      "Label1|Motion Axis*",
      "x_axis|X - Axis (Pitch)",
      "Y_axis|Y - Axis (Heading)",
      "Z_Axis|Z - Axis (Bank)",
      "Label3|Heading Rotation*",
      "Label4|Bank Rotation*",
      "Label5|Degrees",
      "Label6|Degrees",
      "Label2|Motion Variable*",
      "Label13|Part Rotation*",
      "reverse|Reverse Motion",
      "save_last|Keep Last Data",
      "Label8|Motion Name to be Generated*",
      "moname|My Motion",
      "Label7|Current Motions*",
      "build_motion|&Build Motion",
      "load_motion|&Load Motion",
      "delete_motion|D&elete Motion",
      "clear|&Clear",
      "Exit|E&xit",
      "movar|",
      "part_rot|",
      "deg1|",
      "deg2|",
      "Image1|",
      "Image2|",
      "List1|"}},
    {"mnu_wheel",
     0,
     0,
     "Build_wheel",
     "Build a Rolling Wheel",
     {"|Help", "mnu_hlp|Quorvel &Help", "mnu_tut|&Tutorials", "mnu_deg|Degree"},
     {"Label1|FSDS Part Axis*",
      "Label2|X",
      "Label3|Y",
      "Label4|Z",
      "Label7|Steerable Wheel*",
      "makesteerable|Make Steerable",
      "reversesteering|Reverse Steering",
      "steerrudder|Rudder Steering",
      "steeraileron|Aileron Steering",
      "Label13|Bank*",
      "Label14|Deg*",
      "Label16|Pitch*",
      "Label15|Deg*",
      "Label8|Spinning Wheel*",
      "reversespin|Reverse Wheel Spin",
      "hidewheel|Hide wheel off ground",
      "keepdata|Keep last data",
      "Label9|Bank*",
      "Label11|Deg*",
      "Label10|Heading*",
      "Label12|Deg*",
      "Label5|Wheel Name to be Generated*",
      "Label6|Current Wheels*",
      "buildwheel|&Build Wheel",
      "load_wheel|&Load Wheel",
      "deletewheel|D&elete Wheel",
      "clearwheel|&Clear",
      "exitwheel|E&xit",
      "steerbankdeg|0",
      "steerpitchdeg|",
      "spinbankdeg|",
      "spinheadingdeg|0",
      "wheelname1|My Wheel",
      "wheellist|"}},
};

}  // namespace

class MotionWindowsTest : public QObject {
    Q_OBJECT

private:
    // folder_ is created in init. The other members are created in Start, and only one of
    // recorder_ and boxes_ is set, depending on which message sink the test asked for.
    std::unique_ptr<TempProgramFolder> folder_;
    std::unique_ptr<MessageRecorder> recorder_;
    std::unique_ptr<QtMessageSink> boxes_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<BuildLists> buildLists_;
    std::unique_ptr<MainWindow> main_;

    void Start(bool realMessageBoxes = false) {
        folder_->Write("quorvel.cfg", kLibrary);
        MessageSink* sink = nullptr;
        if (realMessageBoxes) {
            boxes_ = std::make_unique<QtMessageSink>();
            sink = boxes_.get();
        } else {
            recorder_ = std::make_unique<MessageRecorder>();
            sink = recorder_.get();
        }
        {
            // A separate AppState with a silent recorder loads the library and writes settings
            // whose fsdsPath lies under the program folder, so the real start-up finds settings
            // already on disk. The block's scope destroys this state before the real one exists.
            MessageRecorder quiet;
            AppState earlier(quiet);
            earlier.programFolder = folder_->path();
            LoadMacroLibrary(earlier);
            earlier.settings.fsdsPath = (earlier.programFolder / "FSDS").string();
            QVERIFY(WriteSettings(earlier));
        }
        // BuildLists is created from the AppState, so any old one is dropped before that state is
        // replaced.
        buildLists_.reset();
        state_ = std::make_unique<AppState>(*sink);
        buildLists_ = std::make_unique<BuildLists>(*state_);
        state_->programFolder = folder_->path();
        main_ = std::make_unique<MainWindow>(*state_, *buildLists_);
        // StartUp runs only after programFolder is set, so it reads the config and settings
        // written above.
        main_->StartUp();
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    }

    QWidget* Open(const char* menuItem, const char* name) {
        main_->findChild<QAction*>(menuItem)->trigger();
        QWidget* window = TopLevel(name);
        // A missing window aborts the run. A window that does not become active only logs a
        // warning and the test carries on. processEvents then delivers the events that are still
        // pending before the caller touches the window.
        if (!window) qFatal("no window %s", name);
        if (!QTest::qWaitForWindowActive(window)) qWarning("%s did not become active", name);
        QCoreApplication::processEvents();
        return window;
    }

    void ClickZone(double x, double y) {
        QWidget* picture = main_->findChild<QWidget*>("Image1");
        // Zone points are scaled from a 9735 by 7095 space to the picture's current size. For
        // example, the surface zone (2000, 3800) on a 973 by 709 picture lands at about (199.9,
        // 379.7).
        const QPointF at(x * picture->width() / 9735.0, y * picture->height() / 7095.0);
        // The move is sent before the click so that the picture holds the pointer position at the
        // moment of the click.
        QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &move);
        QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    }

    template <typename T>
    static T* Control(QWidget* window, const char* name) {
        T* control = window->findChild<T*>(name);
        // The run aborts instead of returning null, so callers use the result directly.
        if (!control) qFatal("no control %s", name);
        return control;
    }
    static void Type(QWidget* window, const char* box, const QString& text) {
        auto* edit = Control<QLineEdit>(window, box);
        // Selecting all first makes the typed text replace the box's content instead of being
        // added to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void Click(QWidget* window, const char* name) {
        QTest::mouseClick(Control<QAbstractButton>(window, name), Qt::LeftButton);
    }
    static void ClickEntry(QWidget* window, const char* list, const QString& entry) {
        auto* widget = Control<QListWidget>(window, list);
        const auto items = widget->findItems(entry, Qt::MatchExactly);
        // QVERIFY inside this helper returns only from the helper. The click lands on the centre
        // of the item's rectangle in the viewport, so selection goes through normal mouse
        // handling.
        QVERIFY(!items.isEmpty());
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier,
                          widget->visualItemRect(items.first()).center());
    }
    static bool Checked(QWidget* window, const char* name) {
        return Control<QAbstractButton>(window, name)->isChecked();
    }
    static QString Text(QWidget* window, const char* name) { return Control<QLineEdit>(window, name)->text(); }

    // Answers the next message box with OK, keeping its title, text and icon.
    static void AnswerNextBox(QString* seen) {
        // A zero-delay timer fires once an event loop runs. Since the click that follows blocks
        // inside the modal box, that loop is the box's own. The title, text and icon number are
        // recorded before Return presses the default button.
        QTimer::singleShot(0, [seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            *seen = box->windowTitle() + "|" + box->text() + "|" + QString::number(box->icon());
            QTest::keyClick(box, Qt::Key_Return);
        });
    }

    // Every named control shows its whole caption inside its frame and covers no neighbour.
    static void VerifyNothingIsClipped(QWidget* form) {
        QList<QWidget*> controls;
        for (QWidget* control : form->findChildren<QWidget*>()) {
            const QWidget* parent = control->parentWidget();
            // Only named widgets that sit directly on the form or inside a group box are checked;
            // the inner parts of composite widgets are skipped.
            if (!control->objectName().isEmpty() && (parent == form || parent->inherits("QGroupBox"))) {
                controls << control;
            }
        }
        for (const QWidget* control : controls) {
            const QString name = control->objectName();
            QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(name + " sticks out"));
            // Line edits are skipped because their width does not follow their text. Any other
            // control with a caption must be at least as wide as its size hint.
            if (!control->inherits("QLineEdit") && !control->property("text").toString().isEmpty()) {
                QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(name + " is clipped"));
            }
            for (const QWidget* other : controls) {
                // Overlap is checked only between controls that share a parent, since each group
                // box has its own coordinates.
                if (other == control || other->parentWidget() != control->parentWidget()) continue;
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(name + " covers " + other->objectName()));
            }
        }
    }

    // The box after the next one: the gear's reminder follows its success message.
    static void AnswerNextBoxLater(QString* seen) {
        // The extra timer hop puts off answering until after the first box has been answered, so
        // seen ends with the second box's text.
        QTimer::singleShot(0, [seen] { AnswerNextBox(seen); });
    }

private slots:
    // Each slot gets a fresh folder, which Start then fills.
    void init() { folder_ = std::make_unique<TempProgramFolder>(); }

    void cleanup() {
        // The main window goes first, then every other top-level window (editors, boxes, the
        // Degree computer), then the objects in reverse order of creation. The folder goes last,
        // once nothing can still write to it.
        main_.reset();
        for (QWidget* window : QApplication::topLevelWidgets()) delete window;
        buildLists_.reset();
        state_.reset();
        recorder_.reset();
        boxes_.reset();
        folder_.reset();
    }

    // For every editor this test checks the window title, the menu bar, each listed control's
    // caption and the layout. It saves a screenshot when QUORVEL_SHOT_DIR is set. Then it closes
    // the window with its last push button and, where the editor has a zone, reopens it by
    // clicking that zone.
    void each_editor_opens_by_menu_and_zone_with_every_control() {
        Start();
        const QString shots = qEnvironmentVariable("QUORVEL_SHOT_DIR");
        for (const Editor& editor : kEditors) {
            QWidget* window = Open(editor.menuItem, editor.name);
            QCOMPARE(window->windowTitle(), editor.caption);
            QStringList menuItems;
            for (QAction* action : static_cast<QMainWindow*>(window)->menuBar()->actions()) {
                // Top-level entries are keyed by their menu's objectName and have '&' removed, so
                // "|Help" is a menu with no name; the items under it keep their '&'.
                menuItems << (action->menu() ? action->menu()->objectName() : action->objectName()) + "|" +
                                 action->text().remove('&');
                if (!action->menu()) continue;
                for (QAction* item : action->menu()->actions()) menuItems << item->objectName() + "|" + item->text();
            }
            QCOMPARE(menuItems, editor.menuItems);
            for (const QString& expected : editor.controls) {
                const QString name = expected.section('|', 0, 0);
                const QWidget* control = window->findChild<QWidget*>(name);
                QVERIFY2(control, qPrintable(name));
                QCOMPARE(name + "|" + Caption(control), expected);
            }
            VerifyNothingIsClipped(static_cast<QMainWindow*>(window)->centralWidget());
            if (!shots.isEmpty()) window->grab().save(shots + "/" + editor.name + ".png");
            // The last QPushButton found must hide the window.
            Click(window, window->findChildren<QPushButton*>().last()->objectName().toUtf8());
            QVERIFY(!window->isVisible());
            if (editor.zoneX > 0) {
                ClickZone(editor.zoneX, editor.zoneY);
                QVERIFY(window->isVisible());
                // The zone must show the same window object again, never a second copy.
                QCOMPARE(OpenWindows(editor.name), 1);
                QCOMPARE(TopLevel(editor.name), window);
            }
        }
    }

    void degree_opens_one_computer_beside_the_editor_that_keeps_its_values() {
        Start();
        QWidget* surface = Open("mnu_surface", "BuildSurface");
        Type(surface, "fsds_x_axis", "5");
        QAction* degree = surface->findChild<QAction*>("mnu_deg");
        degree->trigger();
        // Triggering Degree twice must still leave a single computer window open.
        degree->trigger();
        QCOMPARE(OpenWindows("Degree"), 1);
        QWidget* computer = TopLevel("Degree");
        QVERIFY(QTest::qWaitForWindowActive(computer));
        // Beside the editor where the screen has room, at the screen's edge where it has not.
        const QRect room = computer->screen()->availableGeometry();
        // This expects the computer beside the editor without overlap when the screen is wider
        // than the editor plus twice the computer, and at the screen's right edge otherwise.
        if (room.width() > surface->frameGeometry().width() + 2 * computer->frameGeometry().width()) {
            QVERIFY(!computer->frameGeometry().intersects(surface->frameGeometry()));
        } else {
            QCOMPARE(computer->frameGeometry().right(), room.right());
        }
        QTest::keyClicks(computer->findChild<QLineEdit*>("X_1"), "3");
        surface->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(surface));
        QCoreApplication::processEvents();
        // Typing into the computer and switching back must leave the editor's box as it was.
        QCOMPARE(Text(surface, "fsds_x_axis"), "5");
    }

    // A return keeps what the user typed, through any window in between;
    // only a change of the library files meanwhile starts the editor afresh.
    void a_return_keeps_what_was_typed_unless_the_library_changed() {
        Start();
        for (const Editor& editor : kEditors) {
            QWidget* window = Open(editor.menuItem, editor.name);
            Type(window, "fsds_x_axis", "5");
            // Starting afresh, the custom motion editor keeps its boxes; the others empty them.
            const QString fresh = QString(editor.name) == "Custom_motions" ? "5" : "";
            // The unchanged pass runs first. Appending a comment line to quorvel.cfg then counts
            // as a change to the library for the second pass.
            for (const bool changed : {false, true}) {
                main_->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(main_.get()));
                if (changed) folder_->Write("quorvel.cfg", folder_->Read("quorvel.cfg") + "; changed\r\n");
                main_->findChild<QAction*>(editor.menuItem)->trigger();
                QVERIFY(QTest::qWaitForWindowActive(window));
                QCoreApplication::processEvents();
                QVERIFY2(Text(window, "fsds_x_axis") == (changed ? fresh : "5"), editor.name);
            }
        }
    }

    void its_own_message_box_does_not_initialise_it_again() {
        // Real message boxes are used here, since the test is about what a box does to the window
        // behind it.
        Start(true);
        QWidget* gear = Open("mnu_gear", "BuildGear");
        Type(gear, "fsds_x_axis", "5");
        QString seen;
        AnswerNextBox(&seen);
        Click(gear, "build_gear");
        // With only X filled, the warning names Y as the first blank field. After the box closes
        // the editor keeps "5", and no file is written.
        QCOMPARE(seen, "Gear Field Error|There are some fields left blank or incorrect\nFSDS Part Axis Y is blank.|" +
                           QString::number(QMessageBox::Warning));
        gear->activateWindow();
        QTest::qWait(50);
        QCOMPARE(Text(gear, "fsds_x_axis"), "5");
        QVERIFY(!std::filesystem::exists(folder_->path() / "motions.dat"));

        // The success box stands over the refilled list and the trimmed name.
        for (const char* box : {"fsds_y_axis", "fsds_z_axis", "hed_deg", "bank_deg"}) Type(gear, box, "1");
        Type(gear, "Text1", " Main ");
        QString shownBehind;
        // This timer fires while the success box is showing. It records the name, already trimmed
        // of its spaces, and the list, already refilled, and then queues answers for this box and
        // for the reminder that follows.
        QTimer::singleShot(0, [&] {
            auto* list = Control<QListWidget>(gear, "surface_list");
            shownBehind = Text(gear, "Text1") + "|" + (list->count() ? list->item(0)->text() : QString());
            AnswerNextBox(&seen);
            AnswerNextBoxLater(&seen);
        });
        Click(gear, "build_gear");
        QCOMPARE(shownBehind, "Main|Main(Gear)");
        QCOMPARE(seen,
                 "Reminder|Don't forget to modify the Landing Gear motion travels  after you have rebuilt your "
                 "model with FSDS|" +
                     QString::number(QMessageBox::Warning));
    }

    // In the rudder record, fields 12 and 13 (left and right) are both 0, field 14 (reverse) is 1
    // and field 8 is 5. The gear record has a heading of 10 in field 10 and a bitmap of 10 in
    // field 18, which means a back delay plus the 180 bit (2 + 8).
    void a_record_may_leave_both_sides_unselected() {
        folder_->Write("motions.dat",
                       "Fin(Rudder):RUDDER:1:2:3:4:0:5:0:0:0:0:0:1:0:0:0:0:\r\n"
                       "Main(Gear):GEAR:1:2:3:0:0:0:0:10:0:0:0:0:0:0:0:10:\r\n");
        Start();
        // The config is rewritten after Start and loaded again with the settings, so the editors'
        // lists show both records.
        folder_->Write("quorvel.cfg",
                       "[AIRCRAFT]\r\nFin(Rudder):0:RUDDER:0:0\r\nMain(Gear):0:GEAR:0:0\r\n[SCENERY]\r\n"
                       "[TIMERS]\r\n");
        LoadMacroLibrary(*state_);
        QVERIFY(ReadSettings(*state_, state_->settingsViews) == ReadSettingsOutcome::Applied);

        QWidget* surface = Open("mnu_surface", "BuildSurface");
        Click(surface, "Brudder");
        ClickEntry(surface, "surface_list", "Fin(Rudder)");
        Click(surface, "surface_load");
        QCOMPARE(Text(surface, "Text1"), "Fin");
        QCOMPARE(Text(surface, "surface_bank"), "5");
        QVERIFY(!Checked(surface, "build_left_surface"));
        QVERIFY(!Checked(surface, "build_right_surface"));
        QVERIFY(Checked(surface, "reverse_travel"));

        QWidget* gear = Open("mnu_gear", "BuildGear");
        ClickEntry(gear, "surface_list", "Main(Gear)");
        Click(gear, "Load_gear");
        QCOMPARE(Text(gear, "hed_deg"), "10");
        QVERIFY(!Checked(gear, "build_left"));
        QVERIFY(!Checked(gear, "build_right"));
        QVERIFY(Checked(gear, "back_delay"));
        QVERIFY(Checked(gear, "ret_180"));
        QVERIFY(!Control<QRadioButton>(gear, "ret_90")->isEnabled());
    }

    // With a front delay both retract options are disabled, yet ret_180 stays checked. The stored
    // bitmap is therefore 1 + 8 = 9. Two messages are recorded, the success message and the
    // reminder, and the name defaults to "My Gear".
    void a_delay_disables_the_retract_options_and_the_gear_keeps_its_180_bit() {
        Start();
        QWidget* gear = Open("mnu_gear", "BuildGear");
        for (auto [box, text] : {std::pair{"fsds_x_axis", "1"},
                                 {"fsds_y_axis", "2"},
                                 {"fsds_z_axis", "3"},
                                 {"hed_deg", "10"},
                                 {"bank_deg", "0"}}) {
            Type(gear, box, text);
        }
        Click(gear, "ret_180");
        Click(gear, "front_delay");
        QVERIFY(!Control<QRadioButton>(gear, "ret_90")->isEnabled());
        QVERIFY(!Control<QRadioButton>(gear, "ret_180")->isEnabled());
        QVERIFY(Checked(gear, "ret_180"));
        Click(gear, "build_gear");
        QCOMPARE(recorder_->shown.size(), 2u);
        QVERIFY(folder_->Read("motions.dat").find("My Gear(Gear):GEAR:1:2:3:0:0:0:0:10:0:1:0:0:0:0:0:9:\r\n") !=
                std::string::npos);
        QCOMPARE(Control<QListWidget>(gear, "surface_list")->item(0)->text(), "My Gear(Gear)");
        Click(gear, "no_delay");
        // Going back to no delay enables the retract options again.
        QVERIFY(Control<QRadioButton>(gear, "ret_90")->isEnabled());
    }

    // A fresh settings file leaves the X axis selected. Label3 reads Heading under both X and Z,
    // Label4 reads Pitch under Z, and under Y they read Pitch and Bank. A value typed into deg1
    // survives a change of axis, and the p5 menu item writes its variable into movar.
    void the_axis_sets_captions_and_the_variable_list_fills_the_variable() {
        Start();
        QWidget* custom = Open("mnu_custom", "Custom_motions");
        QVERIFY2(Checked(custom, "x_axis"), "the remembered axis of a fresh quorvel.ini");
        QCOMPARE(Control<QLabel>(custom, "Label3")->text(), "Heading Rotation");
        Type(custom, "deg1", "10");
        Click(custom, "Z_Axis");
        QCOMPARE(Control<QLabel>(custom, "Label3")->text(), "Heading Rotation");
        QCOMPARE(Control<QLabel>(custom, "Label4")->text(), "Pitch Rotation");
        QCOMPARE(Text(custom, "deg1"), "10");
        Click(custom, "Y_axis");
        QCOMPARE(Control<QLabel>(custom, "Label3")->text(), "Pitch Rotation");
        QCOMPARE(Control<QLabel>(custom, "Label4")->text(), "Bank Rotation");
        custom->findChild<QAction*>("p5")->trigger();
        QCOMPARE(Text(custom, "movar"), "4E");
    }

    // After a gear build, the open surface window's type changes from Baileron to Belevator, which
    // shows that the build read the settings into that window again.
    void a_gear_build_reads_the_settings_into_the_surface_window() {
        Start();
        QWidget* surface = Open("mnu_surface", "BuildSurface");
        Click(surface, "Baileron");
        QVERIFY(Checked(surface, "Baileron"));
        QWidget* gear = Open("mnu_gear", "BuildGear");
        for (const char* box : {"fsds_x_axis", "fsds_y_axis", "fsds_z_axis", "hed_deg", "bank_deg"})
            Type(gear, box, "1");
        Click(gear, "build_gear");
        QVERIFY(Checked(surface, "Belevator"));
    }
};

}  // namespace quorvel

// QTEST_MAIN creates the QApplication and runs each private slot, with init before it and cleanup
// after it.
QTEST_MAIN(quorvel::MotionWindowsTest)
#include "motion_windows_test.moc"

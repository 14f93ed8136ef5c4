/*
 * Runs the main window end to end in a fresh temporary program folder holding a copied
 * quorvel.cfg, sometimes with a settings file written first. It checks the menus, the picture's
 * pointer zones, which secondary windows open and how often, and what each way of leaving writes
 * and closes. StartMainWindow wires a message recorder, the application state, the build lists and
 * a fake desktop into the window, and replaces the process-ending hook with a counter so an exit
 * can be observed without stopping the test. Windows are found among all top-level widgets by
 * object name, and cleanup deletes every one of them so none is seen by the next test.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/built_airfield.h"
#include "app/navigation.h"
#include "core/macro_library.h"
#include "core/settings.h"
#include "support/fake_desktop.h"
#include "support/keyboard_letters.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "widgets/help_menu.h"
#include "widgets/svg_image.h"
#include "widgets/system_desktop.h"

namespace quorvel {
namespace {

using testing::FakeDesktop;
using testing::MessageRecorder;
using testing::TempProgramFolder;

// The windows of one name that are open (not closed for good).
int OpenWindows(const QString& name) {
    // Only visible windows count, so a window hidden by its Cancel or OK button counts as closed
    // even though it still exists.
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) ++count;
    }
    return count;
}

// A caption as the user reads it: "&" only marks the keyboard letter.
QString WithoutMnemonic(QString text) { return text.remove('&'); }

// Returns the first top-level widget of that name, shown or hidden, or null when none was ever
// created; tests use it to prove that a window is reused rather than rebuilt.
QWidget* TopLevel(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name) return window;
    }
    return nullptr;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> folder_;
    std::unique_ptr<MessageRecorder> messages_;
    // Held through pointers so each test can build the recorder, state, lists and window in
    // dependency order and tear them down in reverse.
    std::unique_ptr<AppState> state_;
    std::unique_ptr<BuildLists> buildLists_;
    std::unique_ptr<MainWindow> window_;
    // Records the paths the program asks the desktop to open and can be told to refuse them; init
    // resets it.
    FakeDesktop desktop_;
    std::filesystem::path userGuide_;
    // Counts the calls of the window's end-process hook.
    int processEnded_ = 0;

    void WriteSettingsFile() {
        // A separate state with a recorder of its own, so no message raised while loading the
        // macro library or writing reaches the recorder the test inspects.
        MessageRecorder quiet;
        AppState earlier(quiet);
        earlier.programFolder = folder_->path();
        LoadMacroLibrary(earlier);
        // Gives the written file a path under the temporary folder; a start with this file opens
        // no path dialog, as one test checks.
        earlier.settings.fsdsPath = (earlier.programFolder / "FSDS").string();
        QVERIFY(WriteSettings(earlier));
    }

    void StartMainWindow() {
        messages_ = std::make_unique<MessageRecorder>();
        // The lists are built from the state, so they are dropped before that state is replaced.
        buildLists_.reset();
        state_ = std::make_unique<AppState>(*messages_);
        buildLists_ = std::make_unique<BuildLists>(*state_);
        // The state points at the temporary folder, the fake desktop and the chosen user guide
        // before the window is built from it.
        state_->programFolder = folder_->path();
        state_->desktop = &desktop_;
        state_->userGuide = userGuide_;
        window_ = std::make_unique<MainWindow>(*state_, *buildLists_);
        // Ending the process only bumps the counter, which lets the picture's exit zone be checked
        // by count while the test keeps running.
        window_->SetEndProcess([this] { ++processEnded_; });
        window_->StartUp();
        window_->show();
    }

    QWidget* Picture() { return window_->findChild<QWidget*>("Image1"); }

    // Moves the pointer to a place given in the picture's design units.
    void MoveTo(double x, double y) {
        QWidget* picture = Picture();
        // Scales design units to the pixels of the picture's current size; on a picture 649 pixels
        // wide, design x 7000 lands near pixel 466.7, so the same design point hits the same zone
        // after a resize.
        const QPointF at(x * picture->width() / 9735.0, y * picture->height() / 7095.0);
        QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move at once, so the tooltip and cursor can be read on the very
        // next line.
        QApplication::sendEvent(picture, &move);
    }

    void Click(double x, double y) {
        QWidget* picture = Picture();
        const QPointF at(x * picture->width() / 9735.0, y * picture->height() / 7095.0);
        // Scaled as in MoveTo and rounded to whole pixels; the click does not itself set the
        // pointer's recorded position, which is why tests move there first.
        QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    }

    QAction* Item(const char* name) { return window_->findChild<QAction*>(name); }

    // Checks only that the file exists, so tests remove it before an exit to show that the exit
    // wrote it again.
    bool SettingsWritten() const { return std::filesystem::exists(folder_->path() / "quorvel.ini"); }

private slots:
    void init() {
        folder_ = std::make_unique<TempProgramFolder>();
        // Each test gets an empty folder with only the configuration file copied from the assets,
        // so no settings file exists unless the test writes one.
        std::filesystem::copy_file(std::filesystem::path(QUORVEL_ASSETS_DIR) / "quorvel.cfg",
                                   folder_->path() / "quorvel.cfg");
        userGuide_.clear();
        desktop_ = FakeDesktop();
        processEnded_ = 0;
    }

    void cleanup() {
        window_.reset();
        // Secondary windows created during the test are deleted too, so TopLevel and OpenWindows
        // in the next test see only that test's windows.
        for (QWidget* window : QApplication::topLevelWidgets()) delete window;
        // Torn down in the reverse of construction, since the lists are built on the state and the
        // state on the recorder.
        buildLists_.reset();
        state_.reset();
        messages_.reset();
        folder_.reset();
    }

    // The airfield drawn while the program was built is the one its SVG draws,
    // and the picture shows it at its designed size.
    void the_picture_shows_the_airfield_its_svg_draws() {
        const QImage built = BuiltAirfield();
        QCOMPARE(built.size(), DesignedPictureSize());
        const QImage drawn = DrawSvg(QStringLiteral(":/quorvel/airfield.svg"), built.size(), 1.0);
        // Exact pixel equality: any difference between the compiled-in image and a fresh rendering
        // of the SVG at scale 1.0 fails.
        QVERIFY(built == drawn);

        WriteSettingsFile();
        StartMainWindow();
        QCOMPARE(Picture()->size(), built.size());
        window_->findChild<QWidget*>("Image2")->hide();
        // Image2 is hidden before the grab, which must match the SVG rendering pixel for pixel
        // once converted to the same image format.
        QCOMPARE(Picture()->grab().toImage().convertToFormat(drawn.format()), drawn);
    }

    void the_menus_come_in_order_and_only_built_windows_are_enabled() {
        WriteSettingsFile();
        StartMainWindow();
        QCOMPARE(window_->objectName(), "Main_Form");
        QCOMPARE(window_->windowTitle(), "Quorvel");
        struct Expected {
            const char* menu;
            const char* name;
            const char* caption;
            bool enabled;
        };
        const Expected expected[] = {
            {"File", "mnu_fsds_path", "Set FSDS Path", true},
            {"File", "mnu_setmodel", "Set Model Path", true},
            {"File", "mnu_exit", "Exit", true},
            {"Build SDL", "mnu_air_sdl", "Build an Aircraft SDL", true},
            {"Build SDL", "mnu_scene_sdl", "Build a Scenery SDL", true},
            {"Timers", "mnu_customtimer", "Custom Timer", true},
            {"Animations", "mnu_surface", "Build a Surface Motion", true},
            {"Animations", "mnu_gear", "Build a Rotating Retracting Gear", true},
            {"Animations", "mnu_custom", "Build a Custom Motion", true},
            {"Animations", "mnu_wheel", "Build a Rolling Wheel", true},
            {"Modify Model", "mnu_fs2000_mod", "Modify for FS2000 Special Variables", true},
            {"Modify Model", "mnu_travels", "Modify Motion Travels", true},
            {"Custom Macros", "mnu_fs2000", "Build Macro Using FS2000 Special Variables", true},
            {"Custom Macros", "mnu_norm_var", "Build Macro Using Normal Variables", true},
            {"Help", "mnu_help", "Quorvel Help", true},
            {"Help", "mnu_about", "About Quorvel", true},
            {"Help", "mnu_tut", "Tutorials", true},
        };
        QStringList shown;
        for (QAction* menuAction : window_->menuBar()->actions()) {
            for (QAction* item : menuAction->menu()->actions()) {
                // Each item becomes menu|name|caption|on, or off followed by its tooltip when
                // disabled, so one list comparison checks order, names, captions and states
                // together.
                shown << WithoutMnemonic(menuAction->text()) + "|" + item->objectName() + "|" +
                             WithoutMnemonic(item->text()) + "|" +
                             (item->isEnabled() ? "on" : "off|" + item->toolTip());
            }
        }
        QStringList wanted;
        for (const Expected& e : expected) {
            // A disabled entry is expected to carry the tooltip Not available yet; every entry
            // listed here is enabled.
            wanted << QString(e.menu) + "|" + e.name + "|" + e.caption + "|" +
                          (e.enabled ? "on" : "off|Not available yet");
        }
        QCOMPARE(shown, wanted);
    }

    void a_start_without_settings_prompts_and_opens_the_fsds_dialog() {
        StartMainWindow();
        // Without a settings file the start shows one Set Paths message, opens the path dialog
        // next to the visible main window and leaves the prompt marked as pending.
        QCOMPARE(messages_->shown.size(), 1u);
        QCOMPARE(messages_->shown[0].title, "Set Paths");
        QCOMPARE(OpenWindows("FSDS_browser"), 1);
        QVERIFY(window_->isVisible());
        QVERIFY(state_->pathPromptPending);
    }

    void a_start_with_settings_opens_no_dialog() {
        WriteSettingsFile();
        StartMainWindow();
        QVERIFY(messages_->shown.empty());
        QCOMPARE(OpenWindows("FSDS_browser"), 0);
    }

    void a_zone_shows_its_tooltip_and_the_propeller_until_the_pointer_leaves() {
        WriteSettingsFile();
        StartMainWindow();
        // The zones are checked at the designed size and at twice that, so they must follow the
        // picture as it stretches; a zone shows a bitmap cursor, open ground the arrow.
        for (const QSize size : {window_->size(), window_->size() * 2}) {
            window_->resize(size);
            QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
            MoveTo(5200, 4400);
            QCOMPARE(Picture()->toolTip(), "Build a Rotating Retracting Gear");
            QCOMPARE(Picture()->cursor().shape(), Qt::BitmapCursor);
            MoveTo(7000, 1500);
            QCOMPARE(Picture()->toolTip(), "Build a Custom Timer");
            QCOMPARE(Picture()->cursor().shape(), Qt::BitmapCursor);
            MoveTo(9000, 3000);
            QCOMPARE(Picture()->toolTip(), "Set FSDS Path");
            QCOMPARE(Picture()->cursor().shape(), Qt::BitmapCursor);
            MoveTo(3000, 3500);
            QCOMPARE(Picture()->toolTip(), "");
            QCOMPARE(Picture()->cursor().shape(), Qt::ArrowCursor);
        }
    }

    void a_click_before_any_movement_does_nothing() {
        WriteSettingsFile();
        StartMainWindow();
        // The click lands on the far buildings, but the picture acts on the last movement: none yet.
        Click(9000, 3000);
        QCOMPARE(OpenWindows("FSDS_browser"), 0);
        QCOMPARE(processEnded_, 0);
    }

    void an_open_window_is_brought_to_the_front_not_opened_twice() {
        WriteSettingsFile();
        StartMainWindow();
        MoveTo(9000, 3000);
        Click(9000, 3000);
        // Clicking a zone restores the arrow even though the pointer still rests on the zone.
        QCOMPARE(Picture()->cursor().shape(), Qt::ArrowCursor);
        QWidget* dialog = TopLevel("FSDS_browser");
        QVERIFY(dialog && dialog->isVisible());
        // A second zone click and the menu item both bring the same dialog forward, and neither
        // builds another.
        Click(9000, 3000);
        Item("mnu_fsds_path")->trigger();
        QCOMPARE(OpenWindows("FSDS_browser"), 1);
        QCOMPARE(TopLevel("FSDS_browser"), dialog);

        Item("mnu_about")->trigger();
        QWidget* about = TopLevel("aboutQuorvel");
        // OK only hides the about box; the next trigger shows that same widget again.
        about->findChild<QPushButton*>("OKbutton")->click();
        QVERIFY(!about->isVisible());
        Item("mnu_about")->trigger();
        QCOMPARE(OpenWindows("aboutQuorvel"), 1);
        QCOMPARE(TopLevel("aboutQuorvel"), about);
    }

    void the_macro_editors_open_by_menu_and_the_timer_editor_also_by_the_tower() {
        WriteSettingsFile();
        StartMainWindow();
        struct Opened {
            const char* item;
            const char* window;
            const char* caption;
        };
        for (const Opened& opened :
             {Opened{"mnu_norm_var", "Normal_Macro", "Build Macro Using Normal Variables"},
              Opened{"mnu_fs2000", "Special_macro", "Build Macro Using FS2000 Special Variables"},
              Opened{"mnu_customtimer", "BuildTimSDL", "Build a Custom Timer"}}) {
            Item(opened.item)->trigger();
            QWidget* window = TopLevel(opened.window);
            QVERIFY2(window && window->isVisible(), opened.window);
            QCOMPARE(window->windowTitle(), opened.caption);
            // Triggering again while the window is open must not create a second one.
            Item(opened.item)->trigger();
            QCOMPARE(OpenWindows(opened.window), 1);
        }
        QWidget* timers = TopLevel("BuildTimSDL");
        // Hidden, not deleted, so the tower click must show this same instance again.
        timers->hide();
        MoveTo(7000, 1500);
        Click(7000, 1500);
        QVERIFY(timers->isVisible());
        QCOMPARE(TopLevel("BuildTimSDL"), timers);
        QVERIFY(messages_->shown.empty());
    }

    void the_build_windows_open_by_menu_and_by_zone_once_each() {
        WriteSettingsFile();
        StartMainWindow();
        struct Way {
            const char* item;
            double x, y;
            const char* name;
            const char* caption;
        };
        for (const Way& way : {Way{"mnu_air_sdl", 4000, 3500, "BuildAirSDL", "Build an Aircraft SDL"},
                               Way{"mnu_scene_sdl", 500, 3000, "BuildSceSDL", "Build a Scenery SDL"}}) {
            Item(way.item)->trigger();
            QWidget* window = TopLevel(way.name);
            QVERIFY(window && window->isVisible());
            QCOMPARE(window->windowTitle(), way.caption);
            QVERIFY(!window->isModal());
            // Cancel hides the window; the zone then shows the same instance, and the menu
            // afterwards still leaves just one.
            QTest::mouseClick(window->findChild<QPushButton*>("Cancelbutton"), Qt::LeftButton);
            QVERIFY(!window->isVisible());
            MoveTo(way.x, way.y);
            QCOMPARE(Picture()->toolTip(), way.caption);
            Click(way.x, way.y);
            QCOMPARE(TopLevel(way.name), window);
            QVERIFY(window->isVisible());
            Item(way.item)->trigger();
            QCOMPARE(OpenWindows(way.name), 1);
        }
        // Exit by menu must hide both build windows.
        Item("mnu_exit")->trigger();
        QCOMPARE(OpenWindows("BuildAirSDL"), 0);
        QCOMPARE(OpenWindows("BuildSceSDL"), 0);
    }

    void the_model_patchers_open_by_menu_and_take_the_path_the_model_dialog_confirms() {
        WriteSettingsFile();
        StartMainWindow();
        Item("mnu_travels")->trigger();
        QWidget* travels = TopLevel("Motion_Travels");
        QVERIFY(travels && travels->isVisible());
        QCOMPARE(travels->windowTitle(), "Modify Motion Travels");
        // The special-variable window must not exist before a model path is confirmed.
        QVERIFY2(!TopLevel("modify_special"), "created on first opening");

        QTest::mouseClick(travels->findChild<QPushButton*>("find_model"), Qt::LeftButton);
        QWidget* dialog = TopLevel("Model_browser");
        QVERIFY(dialog && dialog->isVisible());
        const QString chosen = QString::fromStdString((folder_->path() / "plane.mdl").string());
        auto* path = dialog->findChild<QLineEdit*>("Text1");
        path->clear();
        QTest::keyClicks(path, chosen);
        // Confirming the model dialog passes its path to the travels window, to the
        // special-variable window, which is created hidden just to take it, and to the model path
        // in the settings.
        QTest::mouseClick(dialog->findChild<QPushButton*>("OK_Button"), Qt::LeftButton);
        QCOMPARE(travels->findChild<QLineEdit*>("Text1")->text(), chosen);
        QWidget* special = TopLevel("modify_special");
        QVERIFY2(special && !special->isVisible(), "created hidden for the path");
        QCOMPARE(special->findChild<QLineEdit*>("Text1")->text(), chosen);
        QCOMPARE(state_->settings.modelPath, chosen.toStdString());

        // The menu then shows that same hidden window rather than building another.
        Item("mnu_fs2000_mod")->trigger();
        QCOMPARE(TopLevel("modify_special"), special);
        QVERIFY(special->isVisible());
        QCOMPARE(special->windowTitle(), "Modify for FS2000 Special Variables");
        QCOMPARE(OpenWindows("modify_special"), 1);
    }

    void exit_by_menu_writes_the_settings_and_closes_every_window() {
        WriteSettingsFile();
        StartMainWindow();
        Item("mnu_about")->trigger();
        Item("mnu_fsds_path")->trigger();
        // The file is removed after start-up so only the exit can bring it back.
        std::filesystem::remove(folder_->path() / "quorvel.ini");
        Item("mnu_exit")->trigger();
        QVERIFY(SettingsWritten());
        QVERIFY(!window_->isVisible());
        QCOMPARE(OpenWindows("aboutQuorvel"), 0);
        QCOMPARE(OpenWindows("FSDS_browser"), 0);
        // Exit by menu closes the windows but never calls the end-process hook.
        QCOMPARE(processEnded_, 0);
    }

    void closing_by_the_frame_writes_the_settings_and_closes_every_window() {
        WriteSettingsFile();
        StartMainWindow();
        Item("mnu_about")->trigger();
        Item("mnu_setmodel")->trigger();
        std::filesystem::remove(folder_->path() / "quorvel.ini");
        // Changed after start-up, so the written file must carry the live state, with the key
        // padded to its column and the line ended by CR LF.
        state_->settings.sendToSdlFolder = "NO";
        window_->close();
        QVERIFY(SettingsWritten());
        QVERIFY(folder_->Read("quorvel.ini").find(".SENDTOSDLFOLDER     NO\r\n") != std::string::npos);
        QCOMPARE(OpenWindows("aboutQuorvel"), 0);
        QCOMPARE(OpenWindows("Model_browser"), 0);
    }

    void the_parachutist_writes_the_settings_and_ends_the_process_at_once() {
        WriteSettingsFile();
        StartMainWindow();
        Item("mnu_about")->trigger();
        std::filesystem::remove(folder_->path() / "quorvel.ini");
        MoveTo(1000, 800);
        QCOMPARE(Picture()->toolTip(), "Exit Quorvel");
        Click(1000, 800);
        QVERIFY(SettingsWritten());
        // The hook ran once and the windows are left as they were: the about box is still open and
        // the main window still visible.
        QCOMPARE(processEnded_, 1);
        QVERIFY2(window_->isVisible(), "no window's close handling runs");
        QCOMPARE(OpenWindows("aboutQuorvel"), 1);
    }

    void help_without_a_user_guide_says_so_in_the_main_windows_name() {
        WriteSettingsFile();
        StartMainWindow();
        Item("mnu_help")->trigger();
        // With no user guide set, Help shows this information message and never asks the desktop.
        QCOMPARE(messages_->shown.size(), 1u);
        QCOMPARE(messages_->shown[0],
                 (Message{"Unable to display Help Contents. There is no Help associated with this project.", "Quorvel",
                          MessageIcon::Information}));
        QVERIFY(desktop_.opened.empty());
    }

    void help_and_tutorials_go_to_the_desktop_and_a_refusal_names_the_file() {
        WriteSettingsFile();
        folder_->Write("guide.html", "<html></html>");
        folder_->Write("tutorials.htm", "<html></html>");
        userGuide_ = folder_->path() / "guide.html";
        StartMainWindow();
        Item("mnu_help")->trigger();
        Item("mnu_tut")->trigger();
        const std::string guide = (folder_->path() / "guide.html").string();
        const std::string tutorials = (folder_->path() / "tutorials.htm").string();
        // Help opens the chosen guide and Tutorials opens tutorials.htm from the program folder,
        // in that order.
        QCOMPARE(desktop_.opened, (std::vector{guide, tutorials}));
        QVERIFY(messages_->shown.empty());

        // Once the desktop refuses, the message names the full path of the file it could not open,
        // with no icon.
        desktop_.accepts = false;
        Item("mnu_tut")->trigger();
        QCOMPARE(messages_->shown.size(), 1u);
        QCOMPARE(messages_->shown[0],
                 (Message{"The desktop could not open " + tutorials + ".", "Quorvel", MessageIcon::None}));
    }

    void a_failing_opener_reaches_the_user_with_the_file_named() {
        WriteSettingsFile();
        folder_->Write("guide.html", "<html></html>");
        // A real opener script that writes an error and exits with status 3; owner_all makes it
        // executable.
        folder_->Write("opener", "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
        std::filesystem::permissions(folder_->path() / "opener", std::filesystem::perms::owner_all);
        userGuide_ = folder_->path() / "guide.html";
        StartMainWindow();
        // The system desktop runs that script, so the refusal arrives from a separate process and
        // has to be polled for.
        SystemDesktop failing(QString::fromStdString((folder_->path() / "opener").string()));
        state_->desktop = &failing;
        Item("mnu_help")->trigger();
        QTRY_COMPARE(messages_->shown.size(), 1u);
        QCOMPARE(messages_->shown[0],
                 (Message{"The desktop could not open " + userGuide_.string() + ".", "Quorvel", MessageIcon::None}));
    }

    void the_keyboard_reaches_the_menus_help_and_exit() {
        WriteSettingsFile();
        folder_->Write("guide.html", "<html></html>");
        userGuide_ = folder_->path() / "guide.html";
        StartMainWindow();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));

        QTest::keyClick(window_.get(), Qt::Key_F, Qt::AltModifier);
        // The File menu is reached through the exit action, whose first associated object is the
        // menu that holds it.
        QMenu* file = Item("mnu_exit")->associatedObjects().isEmpty()
                          ? nullptr
                          : qobject_cast<QMenu*>(Item("mnu_exit")->associatedObjects().first());
        QVERIFY(file);
        // Alt+F must pop up the File menu; it appears asynchronously, hence the polling, and
        // Escape closes it again.
        QTRY_VERIFY(file->isVisible());
        QCOMPARE(WithoutMnemonic(file->title()), "File");
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());

        // F1 takes the same route as Help and opens the guide through the desktop.
        QTest::keyClick(window_.get(), Qt::Key_F1);
        QCOMPARE(desktop_.opened, std::vector{userGuide_.string()});

        std::filesystem::remove(folder_->path() / "quorvel.ini");
        // Ctrl+Q takes the menu exit's route: it writes the settings and hides the main window.
        QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(SettingsWritten());
        QVERIFY(!window_->isVisible());
    }

    void every_window_is_worked_by_alt_and_a_letter() {
        WriteSettingsFile();
        StartMainWindow();
        for (const char* item :
             {"mnu_fsds_path", "mnu_air_sdl", "mnu_scene_sdl", "mnu_customtimer", "mnu_surface", "mnu_gear",
              "mnu_custom", "mnu_wheel", "mnu_fs2000_mod", "mnu_travels", "mnu_fs2000", "mnu_norm_var", "mnu_about"}) {
            Item(item)->trigger();
        }
        // Two windows open only from inside other windows, through these actions.
        TopLevel("BuildAirSDL")->findChild<QAction*>("mnu_try_sdl")->trigger();
        TopLevel("BuildSurface")->findChild<QAction*>("mnu_deg")->trigger();
        QStringList windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            windows << window->objectName();
            // KeyboardLetterFaults lists each problem with the window's keyboard letters; any
            // fault fails the test with the window's name attached.
            const QStringList faults = testing::KeyboardLetterFaults(*window);
            QVERIFY2(faults.isEmpty(), qPrintable(window->objectName() + ": " + faults.join("; ")));
        }
        windows.sort();
        // Exactly sixteen windows must be visible: the main window, the thirteen opened by menu
        // and the two opened from within other windows.
        QCOMPARE(windows,
                 (QStringList{"BuildAirSDL", "BuildGear", "BuildSceSDL", "BuildSurface", "BuildTimSDL", "Build_wheel",
                              "Custom_motions", "Degree", "FSDS_browser", "Main_Form", "Motion_Travels", "Normal_Macro",
                              "Special_macro", "TrySDL", "aboutQuorvel", "modify_special"}));
    }

    void the_about_box_shows_the_program_and_its_author() {
        WriteSettingsFile();
        StartMainWindow();
        Item("mnu_about")->trigger();
        QWidget* about = TopLevel("aboutQuorvel");
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), "About Quorvel");
        // Equal minimum and maximum sizes fix the box's size, and neither a minimise nor a
        // maximise button is offered.
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        auto* name = about->findChild<QLabel*>("Label1");
        QCOMPARE(name->text(), "Quorvel");
        QVERIFY(name->font().bold());
        // The version line is built from the three version macros, with the patch part appended
        // straight after the minor one.
        QCOMPARE(about->findChild<QLabel*>("Label3")->text(), QString("Version %1.%2%3")
                                                                  .arg(QUORVEL_VERSION_MAJOR)
                                                                  .arg(QUORVEL_VERSION_MINOR)
                                                                  .arg(QUORVEL_VERSION_PATCH));
        QCOMPARE(about->findChild<QLabel*>("Label4")->text(),
                 "Copyright (C) 2026 The Quorvel developers.  Quorvel Workshop");
        QVERIFY(about->findChild<QLabel*>("Label2")->text().startsWith("Quorvel writes SDL files"));
        QVERIFY(!about->findChild<QLabel*>("Image1")->pixmap().isNull());

        about->findChild<QPushButton*>("Command1")->click();
        about->findChild<QPushButton*>("Command2")->click();
        // Each of the two buttons sends its address to the desktop, in button order.
        QCOMPARE(desktop_.opened,
                 (std::vector<std::string>{"mailto:quorvel@example.org", "https://quorvel.example.org/"}));
        const QPoint aboutCentre = about->frameGeometry().center();
        const QPoint mainCentre = window_->frameGeometry().center();
        // Centred on the main window within four pixels of combined offset.
        QVERIFY((aboutCentre - mainCentre).manhattanLength() <= 4);
    }
};

}  // namespace quorvel

// Creates the application and runs each private slot between init and cleanup.
QTEST_MAIN(quorvel::MainWindowTest)
#include "main_window_test.moc"

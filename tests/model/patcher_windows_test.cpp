/*
 * Drives the real ModifySpecialWindow and MotionTravelsWindow through Qt Test. Before each slot,
 * init builds a fresh temporary folder with a synthetic model, a message recorder, an AppState
 * over that recorder, and a counting window opener. Each test shows a window, finds controls by
 * object name, clicks or types into them, and compares captions, recorded messages and the model
 * file's bytes. Two shared helpers check that every window has the one Help menu and that no
 * control or caption is clipped. The final slots check what each window shows when it is shown
 * again after Exit.
 */
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "core/app_state.h"
#include "model/model_patch.h"
#include "model/modify_special_window.h"
#include "model/motion_travels_window.h"
#include "support/message_recorder.h"
#include "support/model_file.h"
#include "support/temp_folder.h"
#include "support/window_controls.h"
#include "widgets/window_opener.h"

namespace quorvel {
namespace {

using testing::Click;
using testing::ClickLine;
using testing::Control;
using testing::ShowActive;

using testing::SyntheticModel;
using testing::WithBytes;

// Stands in for the window opener so tests can count model path dialog requests without opening
// any other window.
class CountingOpener : public WindowOpener {
public:
    void OpenDegreeComputer(QWidget& /*helped*/) override {}
    // Each Set Path click is expected to come here exactly once. The tests read modelPathDialogs
    // to prove the button reached the opener.
    void OpenModelPathDialog() override { ++modelPathDialogs; }
    int modelPathDialogs = 0;
};

// Every control lies wholly inside its parent, and no caption is cut short.
void VerifyNothingClipped(QWidget* window) {
    // findChildren searches recursively, so controls nested inside group boxes are checked against
    // their own group box, not the window.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Hidden controls, parentless widgets and separate top-level windows have no parent area
        // to be clipped by, so they are skipped.
        if (!control->isVisibleTo(window) || !control->parentWidget() || control->isWindow()) continue;
        // Only buttons, labels, line edits, lists and group boxes are checked. Other children,
        // such as menu bar internals, are ignored.
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control) &&
            !qobject_cast<QLineEdit*>(control) && !qobject_cast<QListWidget*>(control) &&
            !qobject_cast<QGroupBox*>(control)) {
            continue;
        }
        // The object name is the failure text, so a failing check names the clipped control.
        QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(control->objectName()));
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) {
            // A button or label narrower than its size hint would cut its caption short. Line
            // edits, lists and boxes only need to fit inside their parent.
            QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->objectName()));
        }
    }
}

}  // namespace

class PatcherWindowsTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so init can rebuild them for every slot, and cleanup can destroy them in a
    // chosen order.
    std::unique_ptr<testing::TempProgramFolder> folder_;
    std::unique_ptr<testing::MessageRecorder> messages_;
    std::unique_ptr<AppState> state_;
    CountingOpener opener_;

    // Reads the model straight from disk, so checks see what the patch really wrote.
    std::string Model() const { return folder_->Read("plane.mdl"); }
    QString ModelPath() const { return QString::fromStdString(state_->settings.modelPath); }

    // Shared by both windows: the menu bar must carry exactly one top menu. Its text is compared
    // with '&' removed, so the mnemonic position does not matter.
    static void VerifyHelpMenu(QMainWindow* window) {
        const QList<QAction*> menus = window->menuBar()->actions();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->text().remove('&'), "Help");
        // The two items are found by object name and compared with their mnemonics kept.
        QCOMPARE(Control<QAction>(window, "mnu_help")->text(), "Quorvel &Help");
        QCOMPARE(Control<QAction>(window, "mnu_tut")->text(), "&Tutorials");
    }

private slots:
    void init() {
        folder_ = std::make_unique<testing::TempProgramFolder>();
        messages_ = std::make_unique<testing::MessageRecorder>();
        // AppState keeps a reference to the recorder, so the recorder is made first.
        state_ = std::make_unique<AppState>(*messages_);
        state_->programFolder = folder_->path();
        // Only two entries have special types, so each window list should hold "Taxi Lights" and
        // "Beacon" but not "Gear Down".
        state_->library.entries = {
            {"AIRCRAFT", "Taxi Lights", "0D0C", "SPECIALA", "4", "0"},
            {"AIRCRAFT", "Gear Down", "0BC8", "Range", "0", "100"},
            {"SCENERY", "Beacon", "60", "SPECIALR", "1", "5"},
        };
        folder_->Write("plane.mdl", SyntheticModel());
        state_->settings.modelPath = (folder_->path() / "plane.mdl").string();
        // Reassigning the opener resets modelPathDialogs to zero, so each slot counts from a clean
        // start.
        opener_ = CountingOpener();
    }

    void cleanup() {
        // State is released before the recorder it refers to, and the folder goes last, after
        // everything that used its path.
        state_.reset();
        messages_.reset();
        folder_.reset();
    }

    void modify_special_shows_its_controls_and_the_special_macros() {
        ModifySpecialWindow window(*state_, opener_);
        ShowActive(window);
        QCOMPARE(window.objectName(), "modify_special");
        QCOMPARE(window.windowTitle(), "Modify for FS2000 Special Variables");
        QCOMPARE(Control<QLabel>(&window, "Label1")->text(), "Available Macros to modify model");
        QCOMPARE(Control<QLabel>(&window, "Label2")->text(), "Macro to modify model ");
        QCOMPARE(Control<QLabel>(&window, "Label3")->text(), "FS2000 Model Path");
        QCOMPARE(Control<QPushButton>(&window, "modifymodel1")->text(), "&Modify Model");
        QCOMPARE(Control<QPushButton>(&window, "find_model")->text(), "Set  &Path");
        QCOMPARE(Control<QPushButton>(&window, "exit")->text(), "E&xit");
        // Text2 is read-only and starts empty, so a macro can be chosen only by clicking the list.
        QVERIFY(Control<QLineEdit>(&window, "Text2")->isReadOnly());
        QCOMPARE(Control<QLineEdit>(&window, "Text2")->text(), "");
        QCOMPARE(Control<QLineEdit>(&window, "Text1")->text(), ModelPath());
        auto* list = Control<QListWidget>(&window, "List1");
        // Two items: the "Range" entry is left out of the list.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), "Taxi Lights");
        QCOMPARE(list->item(1)->text(), "Beacon");
        VerifyHelpMenu(&window);
        VerifyNothingClipped(&window);
    }

    void modify_special_patches_the_model_of_the_setting_with_the_clicked_macro() {
        ModifySpecialWindow window(*state_, opener_);
        ShowActive(window);
        // Clicking Modify Model with nothing chosen only informs. The following compare shows the
        // file is still the original.
        Click(&window, "modifymodel1");
        QCOMPARE(messages_->shown,
                 (std::vector<Message>{{"No macro is chosen. Click a special macro in the list first, then Modify "
                                        "Model.",
                                        "Modify Model", MessageIcon::Information}}));
        messages_->shown.clear();
        QCOMPARE(Model(), SyntheticModel());

        auto* list = Control<QListWidget>(&window, "List1");
        // The click goes to the list's viewport at the centre of the item's rectangle, as a real
        // mouse click would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(Control<QLineEdit>(&window, "Text2")->text(), "Taxi Lights");
        // Text1 only shows the path: what is typed there is not patched.
        auto* text1 = Control<QLineEdit>(&window, "Text1");
        text1->selectAll();
        // Typing into Text1 changes only the box. The patch below still goes to the setting's
        // file.
        QTest::keyClicks(text1, "other.mdl");
        Click(&window, "modifymodel1");
        QCOMPARE(messages_->shown,
                 (std::vector<Message>{testing::PatchedIn(kSpecialPatchedMessage, state_->settings.modelPath)}));
        // Here the library has only one "Taxi Lights" entry, whose variable 0D0C is written low
        // byte first as 0C 0D at offset 1204.
        QCOMPARE(Model(), WithBytes(SyntheticModel(), {{1204, "0C 0D"}}));
        // The typed name never becomes a file.
        QVERIFY(!std::filesystem::exists(folder_->path() / "other.mdl"));

        Click(&window, "find_model");
        QCOMPARE(opener_.modelPathDialogs, 1);
    }

    void modify_special_returns_with_nothing_chosen_and_the_current_library_and_path() {
        ModifySpecialWindow window(*state_, opener_);
        ShowActive(window);
        auto* list = Control<QListWidget>(&window, "List1");
        // Item 1 ("Beacon") is chosen before Exit, so the test can show the choice is forgotten.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(1)).center());
        Click(&window, "exit");
        QVERIFY(!window.isVisible());

        // The library and the setting change while the window is hidden. Showing it again must
        // rebuild the list and path from them.
        state_->library.entries.push_back({"SCENERY", "Dome Light", "0D0E", "SPECIALA", "1", "0"});
        state_->settings.modelPath = "/elsewhere/plane.mdl";
        ShowActive(window);
        // The choice made before Exit is cleared on return.
        QCOMPARE(Control<QLineEdit>(&window, "Text2")->text(), "");
        QCOMPARE(Control<QLineEdit>(&window, "Text1")->text(), "/elsewhere/plane.mdl");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(2)->text(), "Dome Light");
    }

    void motion_travels_shows_its_groups_with_their_defaults() {
        MotionTravelsWindow window(*state_, opener_);
        ShowActive(window);
        QCOMPARE(window.objectName(), "Motion_Travels");
        QCOMPARE(window.windowTitle(), "Modify Motion Travels");
        // One expected radio button: its group box title, object name, caption, and whether it
        // starts checked.
        struct Option {
            const char* frame;
            const char* name;
            const char* caption;
            bool checked;
        };
        // Exactly one button per group starts checked: 90 deg, Landing Gear and 1 X.
        const Option options[] = {
            {"Travel", "ail90", "90 deg", true},         {"Travel", "ail45", "45 deg", false},
            {"Travel", "ail22", "22 deg", false},        {"Travel", "ail11", "11 deg", false},
            {"Surfaces", "rudderm", "Rudder", false},    {"Surfaces", "elevatorm", "Elevator", false},
            {"Surfaces", "aileronm", "Ailerons", false}, {"Surfaces", "flapsm", "Flaps", false},
            {"Surfaces", "spoilerm", "Spoilers", false}, {"Surfaces", "gearm", "Landing Gear", true},
            {"Surfaces", "propsm", "Props", false},      {"Prop Speed", "propquarter", "1/4  X", false},
            {"Prop Speed", "prophalf", "1/2  X", false}, {"Prop Speed", "propnormal", "1  X", true},
            {"Prop Speed", "proptwice", "2  X", false},
        };
        for (const Option& option : options) {
            auto* button = Control<QRadioButton>(&window, option.name);
            QCOMPARE(button->text(), option.caption);
            QCOMPARE(button->isChecked(), option.checked);
            // The radio button's direct parent must be a group box. Each group is a separate
            // exclusive set.
            auto* frame = qobject_cast<QGroupBox*>(button->parentWidget());
            QVERIFY(frame);
            QCOMPARE(frame->title(), option.frame);
        }
        QCOMPARE(Control<QPushButton>(&window, "modifymodel")->text(), "&Modify Model");
        QCOMPARE(Control<QPushButton>(&window, "find_model")->text(), "Set  &Path");
        QCOMPARE(Control<QPushButton>(&window, "exit")->text(), "E&xit");
        QCOMPARE(Control<QLabel>(&window, "Label1")->text(), "FS2000 Model Path");
        QCOMPARE(Control<QLineEdit>(&window, "Text1")->text(), ModelPath());
        VerifyHelpMenu(&window);
        VerifyNothingClipped(&window);
    }

    void motion_travels_patches_the_selected_surface() {
        MotionTravelsWindow window(*state_, opener_);
        ShowActive(window);
        Click(&window, "ail22");
        Click(&window, "modifymodel");
        // Choosing 22 deg with the default Landing Gear surface rewrites the four bytes at 1260.
        QCOMPARE(Model(), WithBytes(SyntheticModel(), {{1260, "C1 F9 02 66"}}));

        // The travel choice stays at 22 deg while the surface and prop speed change.
        Click(&window, "propsm");
        Click(&window, "prophalf");
        Click(&window, "modifymodel");
        // After the second patch the file still holds the travel bytes at 1260, alongside the
        // props bytes at 1366, 1394 and 1398.
        QCOMPARE(Model(), WithBytes(SyntheticModel(),
                                    {{1260, "C1 F9 02 66"}, {1366, "E9 01"}, {1394, "01 66"}, {1398, "FF 7F"}}));
        const Message patched = testing::PatchedIn(kTravelsPatchedMessage, state_->settings.modelPath);
        // One success message per successful click, each naming the setting's path.
        QCOMPARE(messages_->shown, (std::vector<Message>{patched, patched}));

        // A path to a file that does not exist is refused with the path warning. The following
        // check shows the patch does not create the file.
        state_->settings.modelPath = (folder_->path() / "missing.mdl").string();
        Click(&window, "modifymodel");
        QCOMPARE(messages_->shown.back(), (Message{"Unable to find Model file. Please set path for Model.\n" +
                                                       state_->settings.modelPath + ": not found",
                                                   "Model Path Error", MessageIcon::Warning}));
        QVERIFY(!std::filesystem::exists(folder_->path() / "missing.mdl"));

        // The last write is two bytes at offset 1398, so the file must reach byte 1400. A
        // 1000-byte file is refused before any write, and its content stays as it was.
        folder_->Write("short.mdl", SyntheticModel(1000));
        state_->settings.modelPath = (folder_->path() / "short.mdl").string();
        Click(&window, "modifymodel");
        QCOMPARE(messages_->shown.back(), (Message{"The model file holds 1000 bytes, but the patch writes up to byte "
                                                   "1400. Nothing was changed.\n" +
                                                       state_->settings.modelPath,
                                                   "Model File Too Short", MessageIcon::Warning}));
        QCOMPARE(folder_->Read("short.mdl"), SyntheticModel(1000));
    }

    // Unlike the special window, this window keeps showing the path it loaded the first time.
    void motion_travels_shows_the_path_of_its_first_load_on_return() {
        MotionTravelsWindow window(*state_, opener_);
        ShowActive(window);
        Click(&window, "exit");
        QVERIFY(!window.isVisible());
        const QString firstPath = ModelPath();
        state_->settings.modelPath = "/elsewhere/plane.mdl";
        ShowActive(window);
        // The setting changed while the window was hidden, but Text1 still shows the first path.
        QCOMPARE(Control<QLineEdit>(&window, "Text1")->text(), firstPath);
        Click(&window, "find_model");
        QCOMPARE(opener_.modelPathDialogs, 1);
    }
};

}  // namespace quorvel

// QTEST_MAIN supplies main, which runs every private slot of the test object, calling init and
// cleanup around each one.
QTEST_MAIN(quorvel::PatcherWindowsTest)
#include "patcher_windows_test.moc"

/*
 * Drives the aircraft and scenery build windows through Qt Test the way a user would, with clicks,
 * key presses, menu picks and answers to modal boxes and file dialogs. It then checks the
 * controls, the build list held in BuildLists, the files written into a temporary program folder
 * and the messages the sink received. init() gives each test a fresh folder and AppState, with a
 * four-entry macro library and a presets file naming two SDLs; cleanup() tears them down in
 * reverse order. A modal box blocks the click that raises it, so the helpers arm a timer before
 * the click. The timer's callback finds the active modal widget, notes what it shows and answers
 * it. Tests pick recorder_ when they only read back what was shown and asked, and boxes_ when real
 * QMessageBoxes must appear.
 */
#include "sdl/build/build_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/app_state.h"
#include "support/fake_desktop.h"
#include "support/hex_bytes.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/window_controls.h"
#include "widgets/progress_runner.h"
#include "widgets/qt_message_sink.h"

namespace fs = std::filesystem;

namespace quorvel {
namespace {

using testing::Click;
using testing::ClickLine;
using testing::Control;
using testing::Lines;
using testing::ShowActive;

// Ctrl+A then Delete empties the field before typing, so the text replaces what it held: minval
// showing "N/A" becomes "10", not "N/A10". An empty text leaves the field blank, which is how the
// missing-filename case is made.
void TypeInto(QWidget* window, const char* name, const QString& text) {
    auto* edit = Control<QLineEdit>(window, name);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Reads the named line edit's current text, which may be text the window set or text a test typed.
QString Text(QWidget* window, const char* name) { return Control<QLineEdit>(window, name)->text(); }

// Taken as a QAbstractButton so the same helper reads both check boxes and option buttons.
bool Checked(QWidget* window, const char* name) { return Control<QAbstractButton>(window, name)->isChecked(); }

// The message box that is up, answered with its default button once the event loop runs.
void AnswerNextBox(Message* seen, QWidget** owner) {
    // A zero-delay single shot runs inside the modal box's own event loop, started by the caller's
    // next click, so it must be armed before that click. It looks only once: if no message box is
    // active by then, QVERIFY fails. Only the Critical icon maps to Error; any other icon is noted
    // as None.
    QTimer::singleShot(0, [seen, owner] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        *seen = {box->text().toStdString(), box->windowTitle().toStdString(),
                 box->icon() == QMessageBox::Critical ? MessageIcon::Error : MessageIcon::None};
        *owner = box->parentWidget();
        // Return presses the box's default button, whatever that is.
        QTest::keyClick(box, Qt::Key_Return);
    });
}

// Opens a menu of the window's menu bar and picks one of its items, both by mouse clicks.
void PickMenuItem(QMainWindow* window, const char* menuName, const char* actionName) {
    // The menu title is clicked at the centre of its place on the bar. QTRY_VERIFY then waits,
    // because the popup shows only after events are processed.
    QMenuBar* bar = window->menuBar();
    auto* menu = Control<QMenu>(window, menuName);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    // The item is looked up among all of the window's children by object name, then clicked inside
    // the opened menu at its own rectangle.
    auto* action = window->findChild<QAction*>(actionName);
    QVERIFY(action);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Once a message box is up, notes it and answers it with its default button.
void AnswerBoxWhenUp(Message* seen, QWidget** owner) {
    // Unlike AnswerNextBox, this polls every 10 ms until a box appears, so it also catches a box
    // that comes up late, such as one raised after work on another thread. The timer has no parent
    // and frees itself with deleteLater once it has answered.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, owner] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Returns quietly on every tick where no message box is active yet.
        if (!box) return;
        // Stopping before the key press keeps a later tick from answering this box again or
        // answering a box that follows. deleteLater is used because the timer is still inside its
        // own timeout signal.
        timer->stop();
        timer->deleteLater();
        *seen = {box->text().toStdString(), box->windowTitle().toStdString(),
                 box->icon() == QMessageBox::Critical ? MessageIcon::Error : MessageIcon::None};
        *owner = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer->start();
}

// Once the file dialog of that name is up, notes the folder it shows and
// answers it with the path, typed into its file name box.
void AnswerFileDialog(const char* name, const QString& path, QString* startedIn) {
    // Polls like AnswerBoxWhenUp but accepts only a file dialog whose object name matches, so a
    // message box or a differently named dialog is passed over.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, name, path, startedIn] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name) return;
        // The shown folder is noted before typing, since accepting a path can change the dialog's
        // directory.
        timer->stop();
        timer->deleteLater();
        *startedIn = dialog->directory().absolutePath();
        // The file name box is found by its Qt object name; if the dialog has none, QVERIFY fails.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit);
        // A relative path such as "lists/mine" is resolved against the folder the dialog shows.
        // Return accepts it.
        QTest::keyClicks(edit, path);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    timer->start();
}

}  // namespace

// Each private slot is a test case. init() and cleanup() run around every one, so no state or file
// carries over between tests.
class BuildWindowTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so init() can replace it with a new, empty folder for each test.
    std::unique_ptr<testing::TempProgramFolder> folder_;
    // Sink whose shown and asked lists the tests read back. init() empties it.
    testing::MessageRecorder recorder_;
    // Sink handed to MakeState by tests that need real message boxes on screen, which they answer
    // through timers.
    QtMessageSink boxes_;
    std::unique_ptr<AppState> state_;
    // Built from *state_, so it is always reset before state_ is replaced or destroyed.
    std::unique_ptr<BuildLists> lists_;

    // Rebuilds the state around a given sink. lists_ is dropped first because it was made from the
    // old state; then a new state and a new BuildLists over it are made. Windows opened before a
    // call keep the old state, so tests call this before Open.
    void MakeState(MessageSink& messages) {
        lists_.reset();
        state_ = std::make_unique<AppState>(messages);
        lists_ = std::make_unique<BuildLists>(*state_);
        state_->programFolder = folder_->path();
        state_->settings.fsdsPath = (folder_->path() / "FSDS").string();
        // The third field of each entry is its variable, which the listing test spoils to provoke
        // a hex error. Gear Down's and Beacon's last values show as Max Value 100 and 40. The
        // scenery window lists only Day and Beacon, while the aircraft window reaches Day two
        // lines below Gear Down.
        state_->library.entries = {
            {"AIRCRAFT", "Gear Down", "0BC8", "Range", "0", "100"},
            {"AIRCRAFT", "Tail", "0", "ELEVATOR", "0", "0"},
            {"SCENERY", "Day", "028C", "And", "1", "0"},
            {"TIMERS", "Beacon", "FF", "Range", "20", "40"},
        };
    }

    // Shown and made active so keyboard focus, shortcuts and mnemonics reach it. The caller owns
    // the window and it closes when the pointer goes out of scope.
    std::unique_ptr<BuildWindow> Open(SdlKind kind) {
        auto window = std::make_unique<BuildWindow>(kind, *state_, *lists_);
        ShowActive(*window);
        return window;
    }

    std::string Presets() const { return folder_->Read("FSDS/VarPresets.cfg"); }

    // Each named control lies inside its frame or the form and shows its whole
    // caption; no control covers what another shows, in the same frame or
    // across frames, and no frame covers another. A frame may stand behind a
    // control of the form: it is drawn, not used.
    static void VerifyNothingHidden(QWidget* form) {
        // Only named widgets whose parent is the form itself or a group box are checked. Unnamed
        // helpers and the inner parts of composite widgets are skipped.
        QList<const QWidget*> controls;
        QList<const QWidget*> frames;
        for (const QWidget* widget : form->findChildren<QWidget*>()) {
            const QWidget* parent = widget->parentWidget();
            if (widget->objectName().isEmpty() || (parent != form && !parent->inherits("QGroupBox"))) continue;
            (widget->inherits("QGroupBox") ? frames : controls) << widget;
        }
        // A check box or option draws its box and caption on one line amid its
        // height; the blank above and below may lie under a neighbour.
        const auto drawn = [form](const QWidget* widget) {
            // Mapped to form coordinates, so controls in different frames can be compared with
            // each other.
            QRect at(widget->mapTo(form, QPoint(0, 0)), widget->size());
            if (widget->inherits("QCheckBox") || widget->inherits("QRadioButton")) {
                // For example, a check box 30 px tall with a 16 px font gets 7 px trimmed from top
                // and bottom, leaving a 16 px band. std::max keeps the trim at 0 when the font is
                // taller than the widget.
                const int blank = std::max(0, at.height() - widget->fontMetrics().height()) / 2;
                at.adjust(0, blank, 0, -blank);
            }
            return at;
        };
        for (const QWidget* control : controls) {
            const QString name = control->objectName();
            // geometry() is in the parent's coordinates, so it is checked against the parent's own
            // rectangle, whether that parent is a frame or the form.
            QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(name + " sticks out"));
            // Line edits are skipped because their text is content, not a caption. Any other
            // control with text must be at least as wide as its size hint and as tall as one line
            // of its font.
            if (!control->inherits("QLineEdit") && !control->property("text").toString().isEmpty()) {
                QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(name + " is clipped"));
                QVERIFY2(control->height() >= control->fontMetrics().height(), qPrintable(name + " is cut low"));
            }
            // Every pair is compared, each in both orders, using the trimmed rectangles from
            // drawn.
            for (const QWidget* other : controls) {
                QVERIFY2(other == control || !drawn(control).intersects(drawn(other)),
                         qPrintable(name + " covers " + other->objectName()));
            }
        }
        for (const QWidget* frame : frames) {
            // Frames are checked only against the form and against each other, so a frame lying
            // behind a form control is never reported.
            QVERIFY2(form->rect().contains(frame->geometry()), qPrintable(frame->objectName() + " sticks out"));
            for (const QWidget* other : frames) {
                QVERIFY2(other == frame || !frame->geometry().intersects(other->geometry()),
                         qPrintable(frame->objectName() + " covers " + other->objectName()));
            }
        }
    }

private slots:
    // Creates a new temporary program folder with an empty SDLMacros folder and a presets file
    // naming AIR_Old.sdl and SCE_Bridge.sdl. The prefix picks the window and is stripped for
    // display: the aircraft window lists Old.sdl and the scenery window lists Bridge.sdl.
    void init() {
        folder_ = std::make_unique<testing::TempProgramFolder>();
        fs::create_directories(folder_->path() / "FSDS" / "SDLMacros");
        folder_->Write("FSDS/VarPresets.cfg", "[SDL Files]\r\nAIR_Old.sdl:ff:SDL:0:0\r\nSCE_Bridge.sdl:ff:SDL:0:0\r\n");
        recorder_ = {};
        MakeState(recorder_);
    }

    // Reverse order of creation: lists_ depends on state_, and state_ holds paths inside the
    // folder.
    void cleanup() {
        lists_.reset();
        state_.reset();
        folder_.reset();
    }

    // Both windows as a user meets them: of one size, each caption beside what
    // it names, nothing cut off or covered, and every list and button a build
    // needs shown and usable, each list tall enough for a few lines.
    void both_windows_show_their_controls_whole_and_usable() {
        // Pairs a caption label with the control it names. above tells which side of that control
        // the label must sit on.
        struct Caption {
            const char* label;
            const char* named;
            bool above;  // else below
        };
        const Caption captions[] = {
            {"Label1", "List1", true},       {"Label2", "destlist", true},
            {"Label5", "SDLFilename", true}, {"Label4", "SendtoFSDSfolder", true},
            {"Label6", "minval", false},     {"Label7", "maxval", false},
            {"Label8", "SDL_List", false},
        };
        for (const SdlKind kind : {SdlKind::Aircraft, SdlKind::Scenery}) {
            auto window = Open(kind);
            const QString name = window->objectName() + ": ";
            // Equal minimum and maximum sizes mean the window cannot be resized.
            QCOMPARE(window->minimumSize(), window->maximumSize());
            VerifyNothingHidden(window->centralWidget());
            // Every control a build needs must be both visible and enabled in each window kind.
            for (const char* used : {"List1", "destlist", "clearlistbutton", "Truebutton", "Falsebutton", "minval",
                                     "maxval", "addtobuildbutton", "macrowork", "SDLFilename", "SDL_List",
                                     "Buildbutton", "erase_SDL", "SendtoFSDSfolder", "modifypresets", "Cancelbutton"}) {
                const auto* control = Control<QWidget>(window.get(), used);
                QVERIFY2(control->isVisible() && control->isEnabled(), qPrintable(name + used));
            }
            for (const char* list : {"List1", "destlist", "SDL_List"}) {
                const auto* box = Control<QListWidget>(window.get(), list);
                // The viewport, not the whole box, must hold at least three line spacings, so
                // frames and scroll bars don't count.
                QVERIFY2(box->viewport()->height() >= 3 * box->fontMetrics().lineSpacing(), qPrintable(name + list));
            }
            for (const Caption& caption : captions) {
                const QWidget* label = Control<QWidget>(window.get(), caption.label);
                const QWidget* named = Control<QWidget>(window.get(), caption.named);
                const QString what = name + caption.label + " by " + caption.named;
                QVERIFY2(label->parentWidget() == named->parentWidget(), qPrintable(what));
                // Qt's bottom() is y + height - 1. A label ending at 99 above a list starting at
                // 104 gives a gap of 5, which must be positive and at most two line spacings.
                const int gap =
                    caption.above ? named->y() - label->geometry().bottom() : label->y() - named->geometry().bottom();
                QVERIFY2(gap > 0 && gap <= 2 * label->fontMetrics().lineSpacing(), qPrintable(what));
                // The label's horizontal centre must fall within the named control's left and
                // right edges.
                const int middle = label->geometry().center().x();
                QVERIFY2(named->x() <= middle && middle <= named->geometry().right(), qPrintable(what));
            }
        }
    }

    void the_aircraft_window_has_its_designed_controls() {
        auto window = Open(SdlKind::Aircraft);
        QCOMPARE(window->objectName(), "BuildAirSDL");
        QCOMPARE(window->windowTitle(), "Build an Aircraft SDL");
        struct Caption {
            const char* name;
            const char* text;
            bool bold;
        };
        const Caption captions[] = {
            {"Label1", "Available Macros", true},
            {"Label2", "Macros Ready For Build", true},
            {"Label3", "Current Macro Selected", true},
            {"Label4", "Options", true},
            {"Label5", "Current SDL Filename", true},
            {"Label6", "Min Value", false},
            {"Label7", "Max Value", false},
            {"Label8", "FSDS SDL List", true},
            {"Truebutton", "Execute if condition is true", false},
            {"Falsebutton", "Execute if condition is false", false},
            {"addtobuildbutton", "&Add to build list", false},
            {"Buildbutton", "&Build SDL", false},
            {"erase_SDL", "&Delete SDL", false},
            {"SendtoFSDSfolder", "Send to FSDS SDL Folder", false},
            {"modifypresets", "Add  to FSDS Presets file", false},
            {"Cancelbutton", "E&xit", false},
            {"clearlistbutton", "&Clear List", false},
        };
        for (const Caption& caption : captions) {
            auto* control = Control<QWidget>(window.get(), caption.name);
            const auto* label = qobject_cast<QLabel*>(control);
            // A control that is not a QLabel is taken to be a button. The expected texts keep
            // their & mnemonics, such as "E&xit".
            QCOMPARE(label ? label->text() : qobject_cast<QAbstractButton*>(control)->text(), caption.text);
            // Boldness is checked per control, so plain and bold captions can't be swapped
            // unnoticed.
            QCOMPARE(control->font().bold(), caption.bold);
        }
        QCOMPARE(Control<QWidget>(window.get(), "List1")->toolTip(), "Click on any macro to select");
        QCOMPARE(Control<QWidget>(window.get(), "destlist")->toolTip(),
                 "Click on any macro to clear the window\nTo remove one macro, select it and press Delete, or "
                 "right-click it");
        QCOMPARE(Control<QWidget>(window.get(), "SDL_List")->toolTip(),
                 "Clicking here loads the name to the SDL Filename list. And can be selected for deletion");
        QVERIFY(Control<QLineEdit>(window.get(), "macrowork")->isReadOnly());
        QStringList menus;
        // Builds one "Menu|objectName|text" string per item. The & is removed from menu titles
        // only; item texts keep theirs.
        for (QAction* menu : window->menuBar()->actions()) {
            for (QAction* item : menu->menu()->actions())
                menus << QString(menu->text()).remove('&') + "|" + item->objectName() + "|" + item->text();
        }
        // Compares as one list, so the order of menus and of items within them is checked too.
        QCOMPARE(menus, (QStringList{"File|mnu_open_sdl|&Open SDL\u2026", "File|mnu_open_list|Open &List\u2026",
                                     "File|mnu_save_list|&Save List\u2026", "File|mnu_reopen_list|&Reopen Last List",
                                     "Listing|mnu_show_listing|&Show SDL Listing",
                                     QString::fromUtf8("Listing|mnu_try_sdl|&Try SDL\u2026"),
                                     "Help|mnu_help|Quorvel &Help", "Help|mnu_tut|&Tutorials"}));
    }

    // The scenery window keeps the same layout but has a shorter Delete caption and mnu_click
    // where the aircraft window has mnu_help.
    void the_scenery_window_differs_where_designed() {
        auto window = Open(SdlKind::Scenery);
        QCOMPARE(window->objectName(), "BuildSceSDL");
        QCOMPARE(window->windowTitle(), "Build a Scenery SDL");
        QCOMPARE(Control<QPushButton>(window.get(), "erase_SDL")->text(), "&Delete");
        QVERIFY(window->findChild<QAction*>("mnu_click"));
        QVERIFY(window->findChild<QAction*>("mnu_tut"));
        QVERIFY(!window->findChild<QAction*>("mnu_help"));
        // Only the library entries for scenery and timers appear here.
        QCOMPARE(Lines(window.get(), "List1"), (QStringList{"Day", "Beacon"}));
        QCOMPARE(Lines(window.get(), "SDL_List"), QStringList{"Bridge.sdl"});
    }

    void a_user_builds_and_deletes_an_sdl() {
        auto window = Open(SdlKind::Aircraft);
        // The starting state before any pick: no macro selected, no limits, and Max Value not
        // editable.
        QCOMPARE(Text(window.get(), "macrowork"), "None Selected");
        QCOMPARE(Text(window.get(), "minval"), "N/A");
        QVERIFY(Control<QLineEdit>(window.get(), "maxval")->isReadOnly());
        QCOMPARE(Lines(window.get(), "SDL_List"), QStringList{"Old.sdl"});

        // Picking Gear Down fills Max Value from its library entry (100). Min Value is then typed
        // as 10.
        ClickLine(window.get(), "List1", "Gear Down");
        QCOMPARE(Text(window.get(), "macrowork"), "Gear Down");
        QCOMPARE(Text(window.get(), "maxval"), "100");
        TypeInto(window.get(), "minval", "10");
        // The False option adds the "(FALSE)" suffix shown in the ready list.
        Click(window.get(), "Falsebutton");
        Click(window.get(), "addtobuildbutton");
        // Beacon disables the True option, and its ready line has no suffix.
        ClickLine(window.get(), "List1", "Beacon");
        QVERIFY(!Control<QRadioButton>(window.get(), "Truebutton")->isEnabled());
        Click(window.get(), "addtobuildbutton");
        QCOMPARE(Lines(window.get(), "destlist"), (QStringList{"Gear Down(FALSE)", "Beacon"}));

        // A name typed without an extension comes back as "Bridge.sdl" and is written with the
        // window's AIR_ prefix.
        TypeInto(window.get(), "SDLFilename", "Bridge");
        Click(window.get(), "Buildbutton");
        // Exactly one message, the success notice, is shown by the recorder.
        QCOMPARE(recorder_.shown.size(), 1u);
        QCOMPARE(recorder_.shown[0].title, "SDL generation complete");
        QCOMPARE(Text(window.get(), "SDLFilename"), "Bridge.sdl");
        // The whole file is compared byte for byte as hex text, so any change in how these macros
        // or limits are encoded breaks this line.
        QCOMPARE(testing::HexBytes(folder_->Read("FSDS/SDLMacros/AIR_Bridge.sdl")),
                 "24 00 0C 00 C8 0B 0A 00 64 00 22 00 "
                 "9F 00 00 00 00 00 24 00 0E 00 FC 05 00 00 14 00 0D 00 1C 00 "
                 "9F 00 00 00 00 00 24 00 10 00 FC 05 28 00 FE 7F 7E 00 FC 05 00 00 22 00");
        // The new SDL is listed ahead of Old.sdl.
        QCOMPARE(Lines(window.get(), "SDL_List"), (QStringList{"Bridge.sdl", "Old.sdl"}));

        ClickLine(window.get(), "SDL_List", "Old.sdl");
        QCOMPARE(Text(window.get(), "SDLFilename"), "Old.sdl");
        // The file is written first so there is something on disk to delete.
        folder_->Write("FSDS/SDLMacros/AIR_Old.sdl", "old");
        Click(window.get(), "erase_SDL");
        // One question is asked before deleting. The deletion goes ahead, so the recorder's answer
        // allows it.
        QCOMPARE(recorder_.asked.size(), 1u);
        QCOMPARE(recorder_.shown.back(), (Message{" The selected SDL has been deleted from the FSDS SDL Macro folder",
                                                  "SDL deletion complete", MessageIcon::Information}));
        QVERIFY(!fs::exists(folder_->path() / "FSDS" / "SDLMacros" / "AIR_Old.sdl"));
        QCOMPARE(Lines(window.get(), "SDL_List"), QStringList{"Bridge.sdl"});
        // After deleting, the filename field falls back to Default.sdl.
        QCOMPARE(Text(window.get(), "SDLFilename"), "Default.sdl");

        // A click on the ready list clears it as a whole, not just the Beacon line, and the stored
        // build list empties with it.
        ClickLine(window.get(), "destlist", "Beacon");
        QVERIFY(Lines(window.get(), "destlist").isEmpty());
        QVERIFY(lists_->Current().items.empty());
    }

    // The ready box loses nothing unasked: a click on it asks before it clears
    // more than one item, No being the default; one item leaves by Delete or
    // its menu's "Remove"; "Clear List" clears the list as the click does.
    void the_ready_box_clears_when_asked_and_removes_one_item() {
        // Real boxes are needed here to read the default button, so the state is rebuilt around
        // boxes_ before the window is opened.
        MakeState(boxes_);
        auto window = Open(SdlKind::Aircraft);
        // Gear Down and Day show "(TRUE)", the default option, while Tail shows no suffix.
        for (const char* name : {"Gear Down", "Day", "Tail"}) {
            ClickLine(window.get(), "List1", name);
            Click(window.get(), "addtobuildbutton");
        }
        // The helper arms a zero-delay answer like AnswerNextBox but also records which button was
        // the default, then presses the given key. Only the Warning icon maps to Warning.
        const auto answerWith = [](Message* seen, QMessageBox::StandardButton* defaultButton, Qt::Key key) {
            QTimer::singleShot(0, [=] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                *seen = {box->text().toStdString(), box->windowTitle().toStdString(),
                         box->icon() == QMessageBox::Warning ? MessageIcon::Warning : MessageIcon::None};
                *defaultButton = box->standardButton(box->defaultButton());
                QTest::keyClick(box, key);
            });
        };
        Message seen;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // Return takes the default, which is No, so all three lines stay.
        answerWith(&seen, &defaultButton, Qt::Key_Return);
        ClickLine(window.get(), "destlist", "Day(TRUE)");
        QCOMPARE(seen, (Message{"Clear all 3 macros from the build list?", "Clear Build List", MessageIcon::Warning}));
        QCOMPARE(defaultButton, QMessageBox::No);
        QCOMPARE(Lines(window.get(), "destlist"), (QStringList{"Gear Down(TRUE)", "Day(TRUE)", "Tail"}));

        // The line clicked stays selected: Delete takes it out alone, with nothing asked.
        auto* readyBox = Control<QListWidget>(window.get(), "destlist");
        // The clicked line stays current after the refused clear, so Delete acts on Day alone.
        QCOMPARE(readyBox->currentItem()->text(), "Day(TRUE)");
        QTest::keyClick(readyBox, Qt::Key_Delete);
        QCOMPARE(Lines(window.get(), "destlist"), (QStringList{"Gear Down(TRUE)", "Tail"}));
        QCOMPARE(lists_->Current().items.size(), 2u);

        // A right-click opens the line's menu, whose "Remove" takes out that line and its limits.
        QTimer::singleShot(0, [] {
            // Runs inside the context menu's own event loop. It checks that the menu has exactly
            // one item, "&Remove", and clicks it.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().first()->text(), "&Remove");
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
        });
        // sendEvent delivers the right-click synchronously to the viewport at the first line's
        // centre (Gear Down(TRUE)), so the menu runs and closes before the next line.
        const QPoint gearLine = readyBox->visualItemRect(readyBox->item(0)).center();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, gearLine, readyBox->viewport()->mapToGlobal(gearLine));
        QApplication::sendEvent(readyBox->viewport(), &rightClick);
        QCOMPARE(Lines(window.get(), "destlist"), QStringList{"Tail"});
        // Removing Gear Down leaves no limits behind with Tail.
        QVERIFY(lists_->Current().limits.empty());

        ClickLine(window.get(), "List1", "Day");
        Click(window.get(), "addtobuildbutton");
        // Y answers Yes, so the two remaining items (Tail and Day) are cleared.
        answerWith(&seen, &defaultButton, Qt::Key_Y);
        Click(window.get(), "clearlistbutton");
        QCOMPARE(seen.text, "Clear all 2 macros from the build list?");
        QVERIFY(Lines(window.get(), "destlist").isEmpty());
        QVERIFY(lists_->Current().items.empty());
    }

    // The line the arrow keys move to is the macro picked, as a click picks
    // it: Add adds the highlighted macro, and the box at the foot names it.
    // SDL_List follows the keyboard the same way.
    void the_keyboard_picks_the_highlighted_line() {
        // Rewritten before Open so the aircraft SDL_List holds Old.sdl and New.sdl for the
        // arrow-key check.
        folder_->Write("FSDS/VarPresets.cfg", "[SDL Files]\r\nAIR_Old.sdl:ff:SDL:0:0\r\nAIR_New.sdl:ff:SDL:0:0\r\n");
        auto window = Open(SdlKind::Aircraft);
        ClickLine(window.get(), "List1", "Gear Down");
        auto* macros = Control<QListWidget>(window.get(), "List1");
        // Two Down presses from Gear Down pass Tail and land on Day, which has no range, so Max
        // Value shows N/A.
        QTest::keyClick(macros, Qt::Key_Down);
        QTest::keyClick(macros, Qt::Key_Down);
        QCOMPARE(macros->currentItem()->text(), "Day");
        QCOMPARE(Text(window.get(), "macrowork"), "Day");
        QCOMPARE(Text(window.get(), "maxval"), "N/A");
        Click(window.get(), "addtobuildbutton");
        // End jumps to the last macro, Beacon, which again disables the True option.
        QTest::keyClick(macros, Qt::Key_End);
        QCOMPARE(Text(window.get(), "macrowork"), "Beacon");
        QCOMPARE(Text(window.get(), "maxval"), "40");
        QVERIFY(!Control<QRadioButton>(window.get(), "Truebutton")->isEnabled());
        Click(window.get(), "addtobuildbutton");
        QCOMPARE(Lines(window.get(), "destlist"), (QStringList{"Day(TRUE)", "Beacon"}));
        // In the stored list Beacon still carries "(TRUE)", though its ready line shows no suffix.
        QCOMPARE(lists_->Current().items, (std::vector<BuildItem>{{"Day", "(TRUE)"}, {"Beacon", "(TRUE)"}}));

        ClickLine(window.get(), "SDL_List", "Old.sdl");
        auto* sdls = Control<QListWidget>(window.get(), "SDL_List");
        // Moving with Down from Old.sdl renames the filename field, and Delete then acts on
        // New.sdl.
        QTest::keyClick(sdls, Qt::Key_Down);
        QCOMPARE(Text(window.get(), "SDLFilename"), "New.sdl");
        // The recorder answers the delete question, and the file written here is what gets
        // removed.
        folder_->Write("FSDS/SDLMacros/AIR_New.sdl", "new");
        Click(window.get(), "erase_SDL");
        QVERIFY(!fs::exists(folder_->path() / "FSDS" / "SDLMacros" / "AIR_New.sdl"));
        QCOMPARE(Lines(window.get(), "SDL_List"), QStringList{"Old.sdl"});
    }

    // A limit the build would change asks first, No being the default: Return adds nothing.
    void a_limit_the_build_would_change_is_asked_about() {
        // Real boxes again, so the default button of the limit warning can be read.
        MakeState(boxes_);
        auto window = Open(SdlKind::Aircraft);
        ClickLine(window.get(), "List1", "Gear Down");
        // 40000 is above the stated 32767 ceiling, so adding must ask first.
        TypeInto(window.get(), "maxval", "40000");
        Message seen;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // Captures by reference; seen and defaultButton outlive the box because the click below
        // blocks until it closes. DefaultAnswer::No is filled in by hand so the comparison matches
        // the expected Message.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = {box->text().toStdString(), box->windowTitle().toStdString(),
                    box->icon() == QMessageBox::Warning ? MessageIcon::Warning : MessageIcon::None, DefaultAnswer::No};
            defaultButton = box->standardButton(box->defaultButton());
            // Return takes the default No: nothing is added, and Max Value keeps the typed 40000.
            QTest::keyClick(box, Qt::Key_Return);
        });
        Click(window.get(), "addtobuildbutton");
        QCOMPARE(seen, (Message{"The upper limit 40000 in Max Value is built as 32767 (limits are whole numbers from "
                                "-32767 to 32767). Add it anyway?",
                                "Limit Value", MessageIcon::Warning, DefaultAnswer::No}));
        QCOMPARE(defaultButton, QMessageBox::No);
        QVERIFY(Lines(window.get(), "destlist").isEmpty());
        QCOMPARE(Text(window.get(), "maxval"), "40000");
    }

    // F1 opens the guide and Ctrl+Q is the program's Exit here too; the Help menu shows F1.
    void the_help_and_exit_shortcuts_work_in_the_window() {
        // The scenery window carries mnu_click on F1 and exit_program on Ctrl+Q.
        auto window = Open(SdlKind::Scenery);
        QCOMPARE(window->findChild<QAction*>("mnu_click")->shortcut(), QKeySequence(Qt::Key_F1));
        QAction* exit = window->findChild<QAction*>("exit_program");
        QVERIFY(exit);
        QCOMPARE(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // A separate main window with a File menu action named mnu_exit. Each Ctrl+Q press in the
        // build window and in the windows it opens is expected to trigger it, which exits counts.
        QMainWindow main;
        auto* mainExit = main.menuBar()->addMenu("&File")->addAction("E&xit");
        mainExit->setObjectName("mnu_exit");
        int exits = 0;
        connect(mainExit, &QAction::triggered, [&exits] { ++exits; });
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(exits, 1);

        // The windows it opens answer both keys too: the listing and Try SDL.
        testing::FakeDesktop desktop;
        // FakeDesktop collects every path it is asked to open, and the guide file is written so
        // there is one to open.
        state_->desktop = &desktop;
        state_->userGuide = folder_->path() / "quorvel-guide.html";
        folder_->Write("quorvel-guide.html", "<html></html>");
        ClickLine(window.get(), "List1", "Day");
        Click(window.get(), "addtobuildbutton");
        // The listing needs something in the build list to show.
        QTRY_COMPARE(Lines(window.get(), "destlist"), QStringList{"Day(TRUE)"});
        window->findChild<QAction*>("mnu_show_listing")->trigger();
        QWidget* listing = window->findChild<QPlainTextEdit*>("sdlListing")->window();
        QVERIFY(QTest::qWaitForWindowActive(listing));
        // The Try SDL window is found as a child of the build window by its object name.
        window->findChild<QAction*>("mnu_try_sdl")->trigger();
        auto* trySdl = window->findChild<QWidget*>("TrySDL");
        QVERIFY(trySdl);
        QVERIFY(QTest::qWaitForWindowExposed(trySdl));
        // Each opened window is activated first so the keys reach it. Then F1 should open the
        // guide and Ctrl+Q should count an exit.
        for (QWidget* opened : {listing, trySdl}) {
            opened->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(opened));
            QTest::keyClick(opened, Qt::Key_F1);
            QTest::keyClick(opened, Qt::Key_Q, Qt::ControlModifier);
        }
        // The guide opens once per opened window, two in all. Exits reach 3: one from the build
        // window and one from each opened window.
        QCOMPARE(desktop.opened, (std::vector<std::string>(2, state_->userGuide.string())));
        QCOMPARE(exits, 3);
        // desktop is local to this test, so the state's pointer to it is cleared before it is
        // destroyed.
        state_->desktop = nullptr;
    }

    // Checks that the window's own error box, and later returns from minimising or from another
    // window, keep the build list unless the library changed meanwhile.
    void its_own_message_box_does_not_rerun_activate() {
        MakeState(boxes_);
        auto window = Open(SdlKind::Scenery);
        ClickLine(window.get(), "List1", "Day");
        Click(window.get(), "addtobuildbutton");
        // Typing nothing leaves the filename blank, which Build refuses.
        TypeInto(window.get(), "SDLFilename", "");
        Message seen;
        QWidget* owner = nullptr;
        // Armed before the click, since the error box blocks inside it.
        AnswerNextBox(&seen, &owner);
        Click(window.get(), "Buildbutton");
        QCOMPARE(seen, (Message{"You must have a filename for the SDL", "Filename Error", MessageIcon::Error}));
        // The box belongs to the build window itself.
        QCOMPARE(owner, window.get());
        // Reactivating after the box closes must keep the list and the selected macro.
        ShowActive(*window);
        QTRY_COMPARE(Lines(window.get(), "destlist"), QStringList{"Day(TRUE)"});
        QCOMPARE(Text(window.get(), "macrowork"), "Day");
        QCOMPARE(lists_->Current().items.size(), 1u);

        // Minimised and brought back, or back from another program window, the window keeps its list.
        window->showMinimized();
        // A plain widget named Main_Form plays the program's other window, taking activation away
        // and handing it back.
        QWidget other;
        other.setObjectName("Main_Form");
        ShowActive(other);
        window->showNormal();
        ShowActive(*window);
        ShowActive(other);
        ShowActive(*window);
        QTRY_COMPARE(Lines(window.get(), "destlist"), QStringList{"Day(TRUE)"});
        QCOMPARE(Text(window.get(), "macrowork"), "Day");
        QCOMPARE(lists_->Current().items.size(), 1u);

        // Once an editor changed the library meanwhile, the return starts afresh.
        ShowActive(other);
        // The config file is written while the other window is active. On return the window drops
        // its list and selection, yet List1 still shows the library held in state_.
        folder_->Write("quorvel.cfg", "[SCENERY]\r\n");
        ShowActive(*window);
        QVERIFY(Lines(window.get(), "destlist").isEmpty());
        QCOMPARE(Text(window.get(), "macrowork"), "None Selected");
        QVERIFY(lists_->Current().items.empty());
        QCOMPARE(Lines(window.get(), "List1"), (QStringList{"Day", "Beacon"}));
    }

    // Both windows share the two option settings: a click in one window changes the other's box
    // and the setting text.
    void the_option_boxes_follow_each_other_and_the_settings() {
        // Set before opening, so both windows start with "Add to FSDS Presets file" unchecked. The
        // send box starts checked in both.
        state_->settings.addToVarPresets = "NO";
        auto air = Open(SdlKind::Aircraft);
        QVERIFY(Checked(air.get(), "SendtoFSDSfolder"));
        QVERIFY(!Checked(air.get(), "modifypresets"));
        auto scenery = Open(SdlKind::Scenery);
        QVERIFY(Checked(scenery.get(), "SendtoFSDSfolder"));
        QVERIFY(!Checked(scenery.get(), "modifypresets"));

        // Unchecking in the aircraft window unchecks the scenery window's box and stores "NO".
        Click(air.get(), "SendtoFSDSfolder");
        QVERIFY(!Checked(scenery.get(), "SendtoFSDSfolder"));
        QCOMPARE(state_->settings.sendToSdlFolder, "NO");
        Click(scenery.get(), "modifypresets");
        QVERIFY(Checked(air.get(), "modifypresets"));
        QCOMPARE(state_->settings.addToVarPresets, "YES");
        Click(scenery.get(), "SendtoFSDSfolder");
        QVERIFY(Checked(air.get(), "SendtoFSDSfolder"));
        QCOMPARE(state_->settings.sendToSdlFolder, "YES");

        // The settings reader sets the boxes of every window through the settings views.
        state_->settings.sendToSdlFolder = "NO";
        // Pushes the stored settings to every registered window's boxes at once.
        ApplySettingsToControls(state_->settings, state_->settingsViews);
        QVERIFY(!Checked(air.get(), "SendtoFSDSfolder"));
        QVERIFY(!Checked(scenery.get(), "SendtoFSDSfolder"));
        QCOMPARE(state_->settings.sendToSdlFolder, "NO");
    }

    // Runs once with the Exit button and once with the window frame's close. Both must hide the
    // window and reset it completely.
    void exit_and_the_frame_hide_the_window_and_empty_the_list() {
        for (const bool byFrame : {false, true}) {
            auto window = Open(SdlKind::Aircraft);
            ClickLine(window.get(), "List1", "Tail");
            Click(window.get(), "addtobuildbutton");
            QCOMPARE(Lines(window.get(), "destlist"), QStringList{"Tail"});
            if (byFrame) {
                window->close();
            } else {
                Click(window.get(), "Cancelbutton");
            }
            // The window object still exists, only hidden, so its controls can be read after
            // closing.
            QVERIFY(!window->isVisible());
            QVERIFY(Lines(window.get(), "destlist").isEmpty());
            QVERIFY(lists_->Current().items.empty());
            QCOMPARE(Text(window.get(), "macrowork"), "None Selected");
            QCOMPARE(Text(window.get(), "maxval"), "N/A");
            // Tail leaves the True option enabled, so this also confirms the reset doesn't disable
            // it.
            QVERIFY(Control<QRadioButton>(window.get(), "Truebutton")->isEnabled());
        }
    }

    // Reopen Last List stays disabled until a list has been emptied: adding alone is not enough.
    void reopen_last_list_waits_for_a_list_to_reopen() {
        auto window = Open(SdlKind::Scenery);
        QCOMPARE(window->menuBar()->actions().first()->menu()->objectName(), "mnu_file");
        QVERIFY(!window->findChild<QAction*>("mnu_reopen_list")->isEnabled());
        ClickLine(window.get(), "List1", "Day");
        Click(window.get(), "addtobuildbutton");
        QVERIFY(!window->findChild<QAction*>("mnu_reopen_list")->isEnabled());
        // With one item the click clears without asking, and only then does Reopen Last List
        // become enabled.
        ClickLine(window.get(), "destlist", "Day(TRUE)");
        QVERIFY(window->findChild<QAction*>("mnu_reopen_list")->isEnabled());
    }

    void a_user_reopens_the_last_list_and_rebuilds_an_sdl_read_from_fsds() {
        // Gives Tail motion data so the build can encode it.
        folder_->Write("motions.dat", "Tail:ELEVATOR:0:0.5:-12.25:5:0:0:0:0:0:1:0:0:0:0:0:0:\r\n");
        auto window = Open(SdlKind::Aircraft);
        ClickLine(window.get(), "List1", "Gear Down");
        TypeInto(window.get(), "maxval", "70");
        Click(window.get(), "Falsebutton");
        Click(window.get(), "addtobuildbutton");
        ClickLine(window.get(), "List1", "Tail");
        Click(window.get(), "addtobuildbutton");
        ClickLine(window.get(), "List1", "Beacon");
        Click(window.get(), "addtobuildbutton");
        TypeInto(window.get(), "SDLFilename", "Cub");
        Click(window.get(), "Buildbutton");
        // Kept to compare against the rebuild from the file read back.
        const std::string built = folder_->Read("FSDS/SDLMacros/AIR_Cub.sdl");
        QVERIFY(!built.empty());

        // Back from another program window after an editor changed the library: the list is
        // empty, and the last list can be had again.
        QWidget other;
        other.setObjectName("Main_Form");
        ShowActive(other);
        // The config change while another window is active makes the return empty the list. Reopen
        // Last List then restores all three items with their options.
        folder_->Write("quorvel.cfg", "[AIRCRAFT]\r\n");
        ShowActive(*window);
        QVERIFY(Lines(window.get(), "destlist").isEmpty());
        PickMenuItem(window.get(), "mnu_file", "mnu_reopen_list");
        const QStringList picked{"Gear Down(FALSE)", "Tail", "Beacon"};
        QTRY_COMPARE(Lines(window.get(), "destlist"), picked);

        // The click on the three-item list asks the clear question, which the recorder answers.
        ClickLine(window.get(), "destlist", "Tail");
        // With Cub.sdl selected in SDL_List, Open SDL reads that file, not the typed "Other", and
        // no dialog is answered here. The filename field shows Cub.sdl again.
        ClickLine(window.get(), "SDL_List", "Cub.sdl");
        TypeInto(window.get(), "SDLFilename", "Other");
        PickMenuItem(window.get(), "mnu_file", "mnu_open_sdl");
        QTRY_COMPARE(Lines(window.get(), "destlist"), picked);
        QCOMPARE(Text(window.get(), "SDLFilename"), "Cub.sdl");
        // The only question is the one the clear asked; reading into the now-empty list asks
        // nothing.
        QCOMPARE(recorder_.asked.size(), 1u);
        QCOMPARE(recorder_.asked[0].text, "Clear all 3 macros from the build list?");
        // The first build is removed so the next Build must write the file anew. The rebuild must
        // match it byte for byte.
        fs::remove(folder_->path() / "FSDS" / "SDLMacros" / "AIR_Cub.sdl");
        Click(window.get(), "Buildbutton");
        QCOMPARE(testing::HexBytes(folder_->Read("FSDS/SDLMacros/AIR_Cub.sdl")), testing::HexBytes(built));
    }

    // Covers the open and save dialogs: where each starts, what reading back gives, and the
    // Replace question when the list isn't empty.
    void the_file_dialogs_open_and_save_sdls_and_lists() {
        // The SDL is read on a thread of its own, as the program reads it.
        ProgressDialogRunner longWork;
        state_->longWork = &longWork;
        auto window = Open(SdlKind::Scenery);
        // The length is passed explicitly because the bytes include zeros, which would end a plain
        // C string early.
        folder_->Write("FSDS/SDLMacros/SCE_Lamp.sdl", std::string("\x39\x00\x0A\x00\x8C\x02\x01\x00\x22\x00", 10));
        QString startedIn;
        // No SDL is selected in SDL_List, so Open SDL shows the dialog, and it starts in the
        // SDLMacros folder.
        AnswerFileDialog("sdlFileDialog", "SCE_Lamp.sdl", &startedIn);
        PickMenuItem(window.get(), "mnu_file", "mnu_open_sdl");
        QTRY_COMPARE(Lines(window.get(), "destlist"), QStringList{"Day(FALSE)"});
        QCOMPARE(startedIn, QString::fromStdString((folder_->path() / "FSDS" / "SDLMacros").string()));
        QCOMPARE(Text(window.get(), "SDLFilename"), "Lamp.sdl");

        // A bare name saves as lamp.qvlist in the program folder, where the list dialog starts.
        AnswerFileDialog("listFileDialog", "lamp", &startedIn);
        PickMenuItem(window.get(), "mnu_file", "mnu_save_list");
        QTRY_VERIFY(fs::exists(folder_->path() / "lamp.qvlist"));
        QCOMPARE(startedIn, QString::fromStdString(folder_->path().string()));
        // A Beacon line in the same CRLF style is added to the saved file, so opening it yields
        // one more item.
        folder_->Write("lamp.qvlist", folder_->Read("lamp.qvlist") + "Beacon\r\n");

        // Opening into a non-empty list asks "Replace Build List", and the recorder's answer lets
        // the replacement happen.
        AnswerFileDialog("listFileDialog", "lamp.qvlist", &startedIn);
        PickMenuItem(window.get(), "mnu_file", "mnu_open_list");
        QTRY_COMPARE(Lines(window.get(), "destlist"), (QStringList{"Day(FALSE)", "Beacon"}));
        QCOMPARE(recorder_.asked.size(), 1u);
        QCOMPARE(recorder_.asked[0].title, "Replace Build List");
        QVERIFY(recorder_.shown.empty());
        QVERIFY(window->findChild<QAction*>("mnu_reopen_list")->isEnabled());

        // The list dialogs start where a list was last saved or opened.
        const fs::path lists = folder_->path() / "lists";
        fs::create_directory(lists);
        AnswerFileDialog("listFileDialog", "lists/mine", &startedIn);
        PickMenuItem(window.get(), "mnu_file", "mnu_save_list");
        QTRY_VERIFY(fs::exists(lists / "mine.qvlist"));
        AnswerFileDialog("listFileDialog", "mine.qvlist", &startedIn);
        PickMenuItem(window.get(), "mnu_file", "mnu_open_list");
        QTRY_COMPARE(startedIn, QString::fromStdString(lists.string()));
        // Replacing the non-empty list asks again, making a second question.
        QTRY_COMPARE(recorder_.asked.size(), 2u);
    }

    // An unreadable SDL must be reported in a box owned by the build window, leaving the list
    // empty and the filename as picked.
    void a_file_that_cannot_be_read_is_reported_in_a_box_of_the_window() {
        MakeState(boxes_);
        ProgressDialogRunner longWork;
        state_->longWork = &longWork;
        // A two-byte file that cannot be read back into macros. It is the only SDL the presets
        // file names.
        folder_->Write("FSDS/SDLMacros/AIR_Bad.sdl", "\x34\x12");
        folder_->Write("FSDS/VarPresets.cfg", "[SDL Files]\r\nAIR_Bad.sdl:ff:SDL:0:0\r\n");
        auto window = Open(SdlKind::Aircraft);
        ClickLine(window.get(), "SDL_List", "Bad.sdl");
        Message seen;
        QWidget* owner = nullptr;
        // Polls instead of using a single shot, because the read runs through longWork and the
        // error box may come up after several event-loop turns.
        AnswerBoxWhenUp(&seen, &owner);
        PickMenuItem(window.get(), "mnu_file", "mnu_open_sdl");
        QTRY_COMPARE(seen.title, "SDL Read Error");
        QCOMPARE(seen, (Message{"The SDL " + (folder_->path() / "FSDS" / "SDLMacros" / "AIR_Bad.sdl").string() +
                                    " cannot be read back into a build list:\nat byte 0 (0000), no macro of the "
                                    "library makes the code found there: unknown instruction word 1234",
                                "SDL Read Error", MessageIcon::Error}));
        QCOMPARE(owner, window.get());
        QVERIFY(Lines(window.get(), "destlist").isEmpty());
        QCOMPARE(Text(window.get(), "SDLFilename"), "Bad.sdl");
    }

    // A motion field the build does not read as written: a warning box over the window, then the success.
    void a_motion_field_not_read_as_written_is_warned_of_in_a_box() {
        // A non-numeric motion field must raise a warning box over the window, then the usual
        // success box.
        MakeState(boxes_);
        folder_->Write("motions.dat", "Tail:ELEVATOR:0:0.5:-12.25:abc:0:0:0:0:0:1:0:0:0:0:0:0:\r\n");
        auto window = Open(SdlKind::Aircraft);
        ClickLine(window.get(), "List1", "Tail");
        Click(window.get(), "addtobuildbutton");
        TypeInto(window.get(), "SDLFilename", "Cub");
        std::vector<Message> seen;
        std::vector<QWidget*> owners;
        QTimer timer;
        timer.setInterval(10);
        // Remembers the box last answered. QPointer turns null once that box is deleted, so the
        // same box isn't pressed twice while it closes, yet the next box is still caught.
        QPointer<QMessageBox> answered;
        connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == answered) return;
            answered = box;
            const QMessageBox::Icon icon = box->icon();
            // Maps Warning and Information icons; anything else is noted as None.
            seen.push_back({box->text().toStdString(), box->windowTitle().toStdString(),
                            icon == QMessageBox::Warning       ? MessageIcon::Warning
                            : icon == QMessageBox::Information ? MessageIcon::Information
                                                               : MessageIcon::None});
            owners.push_back(box->parentWidget());
            QTest::keyClick(box, Qt::Key_Return);
        });
        timer.start();
        Click(window.get(), "Buildbutton");
        // Both boxes, warning then success, must be seen and answered. The file is still written.
        QTRY_COMPARE(seen.size(), 2u);
        QCOMPARE(seen[0], (Message{"motions.dat \"Tail\": field 6 \"abc\" is not a number: it is read as 0",
                                   "SDL Build Warning", MessageIcon::Warning}));
        QCOMPARE(owners[0], window.get());
        QCOMPARE(seen[1].title, "SDL generation complete");
        QVERIFY(!folder_->Read("FSDS/SDLMacros/AIR_Cub.sdl").empty());
    }

    // The listing is shown in a read-only fixed-pitch view, closes by Escape or Close, and a bad
    // hex number in the library gives a warning instead of a crash.
    void the_listing_shows_the_code_and_a_fault_does_not_end_the_program() {
        auto window = Open(SdlKind::Aircraft);
        ClickLine(window.get(), "List1", "Day");
        // The window must be active for Alt+A, the mnemonic of "&Add to build list", to reach it.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(Lines(window.get(), "destlist"), QStringList{"Day(TRUE)"});
        window->findChild<QAction*>("mnu_show_listing")->trigger();
        auto* text = window->findChild<QPlainTextEdit*>("sdlListing");
        QVERIFY(text && text->isVisible() && text->isReadOnly());
        // The exact listing text, including spacing and the size line, is compared as one string.
        QCOMPARE(text->toPlainText(),
                 "Day (TRUE)\n"
                 "  0000  varbase    0000 0000\n"
                 "  0006  mask       000C 028C 0001  -> 0012   mask 1\n"
                 "  000E  jump       0006  -> 0014\n"
                 "  0012  return\n"
                 "\n"
                 "Total size: 20 bytes\n");
        // Equal widths for narrow and wide letters show the listing font is fixed-pitch.
        const QFontMetrics metrics(text->font());
        QCOMPARE(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("MMMM"));
        QVERIFY(recorder_.shown.empty());

        // Every line shows whole, unwrapped; the user may still make the window any size.
        QWidget* listing = text->window();
        // No wrapping, with both scroll ranges at 0, means every line fits whole in the opened
        // window. Unequal minimum and maximum sizes keep it resizable.
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(text->verticalScrollBar()->maximum(), 0);
        QVERIFY(listing->minimumSize() != listing->maximumSize());
        QVERIFY(QTest::qWaitForWindowActive(listing));
        // Escape hides the listing. Triggering the menu item again reactivates that same window.
        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(!listing->isVisible());
        window->findChild<QAction*>("mnu_show_listing")->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), listing);
        auto* close = Control<QPushButton>(listing, "closeListing");
        QCOMPARE(close->text(), "&Close");
        // Alt+C is the mnemonic of "&Close". Closing the listing leaves the build list as it was.
        QTest::keyClick(listing, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(!listing->isVisible());
        QCOMPARE(Lines(window.get(), "destlist"), QStringList{"Day(TRUE)"});
        window->findChild<QAction*>("mnu_show_listing")->trigger();
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!listing->isVisible());
        QVERIFY(window->isVisible());

        // Index 2 is Day, the only macro in the list. Its variable is made non-hex, so the next
        // listing reports a File Error through the recorder.
        state_->library.entries[2].variable = "028X";
        window->findChild<QAction*>("mnu_show_listing")->trigger();
        QCOMPARE(recorder_.shown.size(), 1u);
        QCOMPARE(recorder_.shown[0], (Message{"One of the numbers in the quorvel.cfg file is not in hex format",
                                              "File Error", MessageIcon::Warning}));
        QVERIFY(window->isVisible());
        // Neither the SDLMacros folder nor the program folder gains a Default.sdl, so showing the
        // listing writes no SDL.
        QVERIFY(!fs::exists(folder_->path() / "FSDS" / "SDLMacros" / "AIR_Default.sdl"));
        QVERIFY(!fs::exists(folder_->path() / "AIR_Default.sdl"));
    }
};

}  // namespace quorvel

// QTEST_MAIN makes the QApplication and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(quorvel::BuildWindowTest)
#include "build_window_test.moc"

/*
 * Drives the Try SDL window through a real BuildWindow, as a user would. Each test fills the build
 * list by clicking List1 and the add button, then opens Try SDL from its menu action. It then
 * works sliders, number boxes and buttons, and reads labels, the trace and grabbed images of the
 * views. init builds a fresh program folder, motions.dat, FSDS tree and library for every test,
 * and cleanup tears them down in reverse order because the window and the lists hold references
 * into the state. Controls are found by object name, so those names are part of what the tests pin
 * down.
 */
#include "sdl/build/try_sdl_window.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <memory>

#include "core/app_state.h"
#include "core/word_writer.h"
#include "sdl/build/build_window.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"
#include "support/window_controls.h"

namespace fs = std::filesystem;

namespace quorvel {
namespace {

using testing::Click;
using testing::ClickLine;
using testing::Control;
using testing::ShowActive;

QString LabelText(QWidget* window, const char* name) { return Control<QLabel>(window, name)->text(); }

// The twelve numbers of the window's matrix line.
std::vector<double> MatrixNumbers(QWidget* window) {
    // The label must read "matrix" and then twelve numbers separated by single spaces. Any other
    // shape stops the run with qFatal, since the callers index all twelve. The tests below read
    // the first nine row by row as a 3x3 block and the last three as a translation.
    QStringList words = LabelText(window, "matrix").split(' ');
    if (words.size() != 13 || words[0] != "matrix") qFatal("no matrix: %s", qPrintable(words.join(' ')));
    std::vector<double> numbers;
    for (int i = 1; i < words.size(); ++i) numbers.push_back(words[i].toDouble());
    return numbers;
}

// Ctrl+A selects whatever the box holds so the typed text replaces it, and Return commits the
// typed value.
void TypeNumber(QSpinBox* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Packs the words in order through WordWriter, giving the bytes that are written as .sdl files
// below.
std::string Code(std::initializer_list<std::uint16_t> words) {
    WordWriter out;
    for (const std::uint16_t word : words) out.Word(word);
    return out.bytes();
}

}  // namespace

class TrySdlWindowTest : public QObject {
    Q_OBJECT

private:
    // Each of these is rebuilt in init and dropped in cleanup. recorder_ is a plain member
    // instead, taking every message the state shows, and is reset by hand in init.
    std::unique_ptr<testing::TempProgramFolder> folder_;
    testing::MessageRecorder recorder_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<BuildLists> lists_;
    std::unique_ptr<BuildWindow> window_;

    // Adds each named line to the build list in turn, then triggers the Try SDL menu action.
    // Returns null when no window named TrySDL exists and only warns if it never becomes active,
    // so every caller checks the pointer itself.
    TrySdlWindow* TryBuildList(const std::vector<QString>& items) {
        for (const QString& item : items) {
            ClickLine(window_.get(), "List1", item);
            Click(window_.get(), "addtobuildbutton");
        }
        window_->findChild<QAction*>("mnu_try_sdl")->trigger();
        auto* trySdl = window_->findChild<TrySdlWindow*>("TrySDL");
        if (trySdl && !QTest::qWaitForWindowActive(trySdl)) qWarning("Try SDL is not active");
        return trySdl;
    }

private slots:
    // The level left elevator of the tutorial, hinge at X -2.5, Y 0.5, Z -12.25, and a 1 s timer.
    void init() {
        folder_ = std::make_unique<testing::TempProgramFolder>();
        folder_->Write("motions.dat",
                       ";Motions Data File\r\nLeft Elevator(Elevator):ELEVATOR:-2.5:0.5:-12.25:0:0:90:0:0:0:1:0:0:0:0:"
                       "0:0:\r\n");
        // The test object lives across all the test slots, so clearing the recorder keeps one
        // test's messages out of the next.
        recorder_ = {};
        state_ = std::make_unique<AppState>(recorder_);
        lists_ = std::make_unique<BuildLists>(*state_);
        state_->programFolder = folder_->path();
        // The FSDS tree, with SDLMacros and VarPresets.cfg, is in place, and fsdsPath points the
        // settings at it, before the window is made.
        fs::create_directories(folder_->path() / "FSDS" / "SDLMacros");
        folder_->Write("FSDS/VarPresets.cfg", "[SDL Files]\r\n");
        state_->settings.fsdsPath = (folder_->path() / "FSDS").string();
        // Missing(Elevator) has a library entry but no line in motions.dat, which the failure
        // tests rely on.
        state_->library.entries = {
            {"AIRCRAFT", "Left Elevator(Elevator)", "0", "ELEVATOR", "0", "0"},
            {"AIRCRAFT", "Missing(Elevator)", "0", "ELEVATOR", "0", "0"},
            {"SCENERY", "Night", "028C", "Range", "2", "4"},
            {"TIMERS", "Blink 1s(Timer)", "FF", "Range", "10", "20"},
        };
        window_ = std::make_unique<BuildWindow>(SdlKind::Aircraft, *state_, *lists_);
        ShowActive(*window_.get());
    }

    // Teardown runs in the reverse order of creation: the window refers to lists_ and state_, and
    // lists_ refers to state_, so each goes before what it refers to, and the folder goes last.
    void cleanup() {
        window_.reset();
        lists_.reset();
        state_.reset();
        folder_.reset();
    }

    void the_elevator_turns_about_its_hinge_as_its_slider_moves() {
        TrySdlWindow* trySdl = TryBuildList({"Left Elevator(Elevator)"});
        QVERIFY(trySdl && trySdl->isVisible());
        QCOMPARE(trySdl->windowTitle(), "Try SDL - the build list of Build an Aircraft SDL");
        QCOMPARE(LabelText(trySdl, "drawn_state"), "Drawn");
        auto* slider = Control<QSlider>(trySdl, "var_004E");
        auto* number = Control<QSpinBox>(trySdl, "var_004E_box");
        QVERIFY(slider->parentWidget()->findChild<QLabel*>()->text() == "004E  Elevator");
        // Grabs the views before any change, so that a later grab can show that the drawing itself
        // moved.
        const QImage atRest = Control<QWidget>(trySdl, "views")->grab().toImage();

        slider->setFocus();
        // Two PageUp presses must reach 8192, which the matrix check below reads as a 45 degree
        // turn.
        QTest::keyClick(slider, Qt::Key_PageUp);
        QTest::keyClick(slider, Qt::Key_PageUp);
        QCOMPARE(slider->value(), 8192);
        QCOMPARE(number->value(), 8192);
        QVERIFY(Control<QPlainTextEdit>(trySdl, "trace")->toPlainText().contains("aircraft 004E = 8192"));
        QCOMPARE(LabelText(trySdl, "drawn_state"), "Drawn");
        // Turned 45 degrees about the level hinge line (X), the hinge point staying put.
        const std::vector<double> m = MatrixNumbers(trySdl);
        // The 3x3 block is compared with a rotation of 45 degrees about X: c and s are both about
        // 0.7071, and -s sits in row one, column two.
        const double c = std::cos(M_PI / 4), s = std::sin(M_PI / 4);
        const double expected[9] = {1, 0, 0, 0, c, -s, 0, s, c};
        for (int i = 0; i < 9; ++i) QVERIFY2(std::abs(m[i] - expected[i]) < 2e-3, qPrintable(QString::number(i)));
        const double hinge[3] = {-2.5, 0.5, -12.25};
        // Applying the matrix to the hinge point, the rotation and then the translation m[9..11],
        // must give the hinge back within 0.07. This is what a turn about the hinge means.
        for (int row = 0; row < 3; ++row) {
            const double moved =
                m[row * 3] * hinge[0] + m[row * 3 + 1] * hinge[1] + m[row * 3 + 2] * hinge[2] + m[9 + row];
            QVERIFY2(std::abs(moved - hinge[row]) < 0.07, qPrintable(QString::number(moved)));
        }
        QVERIFY(Control<QWidget>(trySdl, "views")->grab().toImage() != atRest);

        // -16384 is twice 8192 the other way, a turn of -90 degrees, where m[5], which is -sin of
        // the angle, becomes 1.
        TypeNumber(number, "-16384");
        QCOMPARE(slider->value(), -16384);
        QVERIFY(Control<QPlainTextEdit>(trySdl, "trace")->toPlainText().contains("aircraft 004E = -16384"));
        QVERIFY(std::abs(MatrixNumbers(trySdl)[5] - 1) < 2e-3);
    }

    void ticks_blink_a_timer_with_its_period() {
        TrySdlWindow* trySdl = TryBuildList({"Blink 1s(Timer)"});
        QVERIFY(trySdl);
        // Timers drive the shared global 05FC counter, whose caption joins the tick counter name
        // with the timer entry.
        auto* counter = Control<QSlider>(trySdl, "var_global_05FC");
        QCOMPARE(counter->parentWidget()->findChild<QLabel*>()->text(), "global 05FC  Tick counter, Blink 1s(Timer)");
        // run_ticks reports the strip in the blink label and leaves the element Hidden at count 0.
        // One tick takes the count to 1, which draws it, and the trace names the range 0..10 being
        // tested.
        Click(trySdl, "run_ticks");
        QCOMPARE(LabelText(trySdl, "blink"),
                 "Tick counter 0: drawn 10 ticks, hidden 10 ticks, a period of 20 ticks (1.00 s)");
        QCOMPARE(LabelText(trySdl, "drawn_state"), "Hidden");
        Click(trySdl, "tick");
        QCOMPARE(counter->value(), 1);
        QCOMPARE(Control<QSpinBox>(trySdl, "var_global_05FC_box")->value(), 1);
        QCOMPARE(LabelText(trySdl, "drawn_state"), "Drawn");
        QVERIFY(Control<QPlainTextEdit>(trySdl, "trace")->toPlainText().contains("global 05FC = 1, in 0..10"));
        // Moving the counter by hand runs the code at that count.
        TypeNumber(Control<QSpinBox>(trySdl, "var_global_05FC_box"), "15");
        // At 15 the code hides the element again.
        QCOMPARE(LabelText(trySdl, "drawn_state"), "Hidden");
    }

    void going_to_try_sdl_and_back_keeps_the_build_list() {
        TrySdlWindow* trySdl = TryBuildList({"Night"});
        QVERIFY(trySdl);
        QCOMPARE(LabelText(trySdl, "drawn_state"), "Hidden");
        QVERIFY(trySdl->findChild<QSlider*>("var_global_028C"));
        // Switching activation back and forth between the two windows must not add or drop build
        // list items.
        ShowActive(*window_.get());
        ShowActive(*trySdl);
        ShowActive(*window_.get());
        QCOMPARE(lists_->Current().items.size(), 1u);
    }

    // Try SDL stands beside the build window within the screen, follows the
    // build list as it changes, keeps its number boxes in sight whatever the
    // captions, and closes by its Close button and by Escape.
    void it_opens_beside_the_build_window_and_follows_the_list() {
        // A very long timer name stretches the shared counter caption, and the layout checks below
        // depend on it.
        state_->library.entries.push_back(
            {"TIMERS", "Strobe Flash of the Left Wing Tip, Twice a Second(Timer)", "FF", "Range", "2", "10"});
        TrySdlWindow* trySdl = TryBuildList({"Night"});
        QVERIFY(trySdl);
        const QRect room = trySdl->screen()->availableGeometry();
        QVERIFY(room.contains(trySdl->frameGeometry()));
        QVERIFY(room.contains(window_->frameGeometry()));
        // No overlap is required only when the screen has room for both windows side by side plus
        // an 8 pixel margin.
        if (room.width() >= window_->frameGeometry().width() + trySdl->minimumSizeHint().width() + 8) {
            QVERIFY(!trySdl->frameGeometry().intersects(window_->frameGeometry()));
        }
        QCOMPARE(LabelText(trySdl, "source"),
                 "the build list of Build an Aircraft SDL (aircraft code), followed as it changes");
        // Setting 028C to 3 draws the Night element, and that value must survive the list change
        // below.
        TypeNumber(Control<QSpinBox>(trySdl, "var_global_028C_box"), "3");
        QCOMPARE(LabelText(trySdl, "drawn_state"), "Drawn");

        ShowActive(*window_.get());
        ClickLine(window_.get(), "List1", "Blink 1s(Timer)");
        Click(window_.get(), "addtobuildbutton");
        auto* counter = Control<QSpinBox>(trySdl, "var_global_05FC_box");
        QCOMPARE(Control<QSpinBox>(trySdl, "var_global_028C_box")->value(), 3);
        const QString caption =
            "global 05FC  Tick counter, Blink 1s(Timer), Strobe Flash of the Left Wing Tip, Twice a Second(Timer)";
        QCOMPARE(counter->parentWidget()->findChild<QLabel*>()->text(), caption);
        QCOMPARE(counter->parentWidget()->findChild<QLabel*>()->toolTip(), caption);
        // However long the caption, the number box stays in sight.
        trySdl->resize(1100, 780);
        QCoreApplication::processEvents();
        auto* pane = trySdl->findChild<QScrollArea*>();
        QVERIFY(!pane->horizontalScrollBar()->isVisible());
        QVERIFY(counter->mapTo(pane->viewport(), counter->rect().bottomRight()).x() < pane->viewport()->width());

        // A list that cannot run updates the source label in place and shows no message box, so
        // recorder_ stays empty.
        ClickLine(window_.get(), "List1", "Missing(Elevator)");
        Click(window_.get(), "addtobuildbutton");
        QCOMPARE(LabelText(trySdl, "source"),
                 "the build list of Build an Aircraft SDL (aircraft code) cannot be run now: The motion "
                 "Missing(Elevator) has no record in motions.dat");
        QCOMPARE(LabelText(trySdl, "drawn_state"), "No code");
        QVERIFY(recorder_.shown.empty());

        ShowActive(*trySdl);
        QTest::keyClick(trySdl, Qt::Key_Escape);
        QVERIFY(!trySdl->isVisible());
        // With the broken list, triggering the menu shows the build error once. The list is then
        // cleared so that the next trigger opens Try SDL again.
        window_->findChild<QAction*>("mnu_try_sdl")->trigger();
        QCOMPARE(recorder_.shown.size(), 1u);
        recorder_.shown.clear();
        Click(window_.get(), "clearlistbutton");
        window_->findChild<QAction*>("mnu_try_sdl")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(trySdl));
        QCOMPARE(Control<QPushButton>(trySdl, "close_try_sdl")->text(), "&Close");
        Click(trySdl, "close_try_sdl");
        QVERIFY(!trySdl->isVisible());
    }

    void an_empty_list_opens_without_code_and_a_missing_motion_says_why() {
        TrySdlWindow* trySdl = TryBuildList({});
        QVERIFY(trySdl);
        QCOMPARE(LabelText(trySdl, "drawn_state"), "No code");
        // The window is hidden by hand, so the later check shows that a failing try does not open
        // it again.
        trySdl->hide();
        ClickLine(window_.get(), "List1", "Missing(Elevator)");
        Click(window_.get(), "addtobuildbutton");
        // The menu action with an unbuildable list shows the build error as a message and leaves
        // the window closed.
        window_->findChild<QAction*>("mnu_try_sdl")->trigger();
        QCOMPARE(recorder_.shown.size(), 1u);
        QCOMPARE(recorder_.shown[0], (Message{"The motion Missing(Elevator) has no record in motions.dat",
                                              "SDL Build Error", MessageIcon::Error}));
        QVERIFY(!trySdl->isVisible());
    }

    void an_sdl_file_runs_as_its_name_says() {
        // The SCE_ prefix makes this file run as scenery code, while bad.sdl carries a word the
        // reader does not know at offset 0004.
        folder_->Write("SCE_night.sdl", Code({0x0024, 0x000E, 0x028C, 2, 4, 0x000D, 0x0006, 0x0022}));
        folder_->Write("bad.sdl", Code({0x000D, 0x0004, 0x1234}));
        TrySdlWindow* trySdl = TryBuildList({});
        QVERIFY(trySdl);
        // Click may block while the file dialog is open, so the name is typed from a zero-delay
        // timer queued beforehand. The timer runs once the dialog's event loop starts, and
        // QTRY_VERIFY then waits until the dialog is gone.
        auto open = [&](const QString& name) {
            QTimer::singleShot(0, [trySdl, name] {
                auto* dialog = trySdl->findChild<QFileDialog*>("trySdlFileDialog");
                QVERIFY(dialog && dialog->isVisible());
                auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
                QVERIFY(edit);
                QTest::keyClicks(edit, name);
                QTest::keyClick(edit, Qt::Key_Return);
            });
            Click(trySdl, "open_sdl_file");
            QTRY_VERIFY(!trySdl->findChild<QFileDialog*>("trySdlFileDialog"));
        };
        open("SCE_night.sdl");
        QCOMPARE(trySdl->windowTitle(), "Try SDL - SCE_night.sdl");
        QCOMPARE(LabelText(trySdl, "source"), "SCE_night.sdl (scenery code)");
        TypeNumber(Control<QSpinBox>(trySdl, "var_global_028C_box"), "3");
        QCOMPARE(LabelText(trySdl, "drawn_state"), "Drawn");
        open("bad.sdl");
        // A file that fails to run leaves the Error state and ends the trace with the offset and
        // the word.
        QCOMPARE(LabelText(trySdl, "drawn_state"), "Error");
        QVERIFY(Control<QPlainTextEdit>(trySdl, "trace")
                    ->toPlainText()
                    .endsWith("error at 0004: unknown instruction word 1234\n"));
    }
};

}  // namespace quorvel

// QTEST_MAIN supplies main, creating the QApplication the widgets need and running each private
// slot between init and cleanup. The .moc include brings in the meta-object code for the Q_OBJECT
// class in this .cpp.
QTEST_MAIN(quorvel::TrySdlWindowTest)
#include "try_sdl_window_test.moc"

/*
 * Checks ProgressDialogRunner::Run: the work gets a WorkProgress to report through and to poll for
 * cancellation, Run returns whether the work ran to its end, and the work's exceptions come out of
 * Run. Before Run starts, a polling timer looks for a visible top-level QProgressDialog named
 * "progressDialog" and hands it once to the test's inspection lambda. cleanup drops that timer
 * after each test.
 */
#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "widgets/progress_runner.h"

namespace quorvel {

// Long work runs off the window's thread: quick work shows nothing, longer
// work a progress dialog whose Cancel button stops it.
class ProgressRunnerTest : public QObject {
    Q_OBJECT

private:
    // Calls look with the progress dialog as soon as it is up, once, within this test.
    void WhenDialogShows(const std::function<void(QProgressDialog&)>& look) {
        // Replacing poll_ destroys any earlier timer, and its connection with it.
        poll_ = std::make_unique<QTimer>();
        // Polling is needed because the dialog is made inside Run; with the timer as context, the
        // connection ends when the timer does.
        QObject::connect(poll_.get(), &QTimer::timeout, poll_.get(), [this, look] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(window);
                if (!dialog || dialog->objectName() != "progressDialog" || !dialog->isVisible()) continue;
                // Stops before look, so a look that clicks and processes events cannot fire the
                // timer again and call look a second time.
                poll_->stop();
                look(*dialog);
                return;
            }
        });
        poll_->start(10);
    }

    std::unique_ptr<QTimer> poll_;

    static void Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

private slots:
    // The timer's lambda holds references to the locals of the test that just ended, so it must
    // not outlive that test.
    void cleanup() { poll_.reset(); }

    void quickWorkRunsWithoutDialog() {
        ProgressDialogRunner runner;
        bool shown = false;
        WhenDialogShows([&](QProgressDialog&) { shown = true; });
        int runs = 0;
        QVERIFY(runner.Run("Reading", true, [&](WorkProgress&) { ++runs; }));
        QCOMPARE(runs, 1);
        // The wait lets the poll fire several times, so a dialog shown late would still set shown.
        QTest::qWait(30);
        QVERIFY(!shown);
    }

    void cancelStopsLongWork() {
        ProgressDialogRunner runner;
        QString label;
        bool hadCancel = false;
        WhenDialogShows([&](QProgressDialog& dialog) {
            label = dialog.findChild<QLabel*>()->text();
            auto* cancel = dialog.findChild<QPushButton*>();
            hadCancel = cancel != nullptr;
            if (cancel) QTest::mouseClick(cancel, Qt::LeftButton);
        });
        // Atomic, because the work writes it on another thread.
        std::atomic<bool> sawCancel = false;
        const bool done = runner.Run("Reading big.sdl\u2026", true, [&](WorkProgress& progress) {
            for (std::size_t step = 0; !progress.Cancelled(); ++step) {
                // step % 100 keeps the reported value within 0 to 99 of 100 however long the loop
                // runs.
                progress.Report(step % 100, 100);
                Sleep(2);
            }
            sawCancel = true;
        });
        // A cancelled Run returns false. The label check shows the caption, ellipsis included, is
        // the dialog's text, and no modal widget is left once Run returns.
        QVERIFY(!done);
        QVERIFY(sawCancel);
        QVERIFY(hadCancel);
        QCOMPARE(label, QString("Reading big.sdl\u2026"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A reload cannot be stopped halfway: its dialog offers no Cancel.
    void workThatCannotBeCancelledRunsToItsEnd() {
        ProgressDialogRunner runner;
        // Starts true, so a dialog that never shows fails the check.
        bool hadCancel = true;
        WhenDialogShows([&](QProgressDialog& dialog) { hadCancel = dialog.findChild<QPushButton*>() != nullptr; });
        bool ended = false;
        QVERIFY(runner.Run("Reading the macro library\u2026", false, [&](WorkProgress&) {
            // Four times the quiet period, so the work lasts long enough for the dialog to come
            // up.
            Sleep(4 * ProgressDialogRunner::kQuietMilliseconds);
            ended = true;
        }));
        QVERIFY(ended);
        QVERIFY(!hadCancel);
    }

    void failureOfTheWorkComesOutOfRun() {
        ProgressDialogRunner runner;
        // The exception thrown inside the work comes out of Run as the same type.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 runner.Run("Reading", true, [](WorkProgress&) { throw std::runtime_error("gone"); }));
    }
};

}  // namespace quorvel

QTEST_MAIN(quorvel::ProgressRunnerTest)
#include "progress_runner_test.moc"

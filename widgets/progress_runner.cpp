/*
 * Runs work on a worker thread while the calling thread spins a local event loop, so the asking
 * window keeps repainting. The worker ends each wait by posting a queued quit to that loop once it
 * is done. If the work outlasts the quiet wait, a modal progress dialog appears, and a timer
 * copies the shared WorkProgress into it. An exception from the work is caught on the worker,
 * carried back and rethrown on the calling thread after the join.
 */
#include "widgets/progress_runner.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

namespace quorvel {
namespace {

// Matches the per-mille scale of WorkProgress, so a report of 500 fills half the bar.
constexpr int kProgressSteps = 1000;
constexpr int kRefreshMilliseconds = 50;

std::unique_ptr<QProgressDialog> ProgressDialog(const std::string& what, bool cancellable) {
    auto dialog = std::make_unique<QProgressDialog>(QApplication::activeWindow());
    dialog->setObjectName("progressDialog");
    dialog->setWindowTitle(QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle()
                                                        : QApplication::applicationName());
    dialog->setLabelText(QString::fromStdString(what));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setMinimumDuration(0);
    if (!cancellable) dialog->setCancelButton(nullptr);
    dialog->setRange(0, 0);  // busy until the work reports a step
    return dialog;
}

}  // namespace

bool ProgressDialogRunner::Run(const std::string& what, bool cancellable,
                               const std::function<void(WorkProgress&)>& work) {
    WorkProgress progress;
    QEventLoop waiting;
    std::exception_ptr failure;
    std::atomic<bool> finished = false;
    std::thread worker([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // A short piece of work is over before the user could tell: no dialog flashes up,
    // and what the user types meanwhile waits for it.
    QTimer::singleShot(kQuietMilliseconds, &waiting, &QEventLoop::quit);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        const auto dialog = ProgressDialog(what, cancellable);
        if (cancellable) {
            // Cancel only marks the shared progress; Run still waits until the work itself
            // returns.
            QObject::connect(dialog.get(), &QProgressDialog::canceled, [&progress] { progress.Cancel(); });
        }
        QTimer refresh;
        QObject::connect(&refresh, &QTimer::timeout, dialog.get(), [&] {
            // The bar stays a busy indicator until the first nonzero report; a report of 1 sets
            // the range to 0..1000 once.
            if (progress.PerMille() > 0 && dialog->maximum() == 0) dialog->setRange(0, kProgressSteps);
            if (dialog->maximum() != 0) dialog->setValue(progress.PerMille());
        });
        refresh.start(kRefreshMilliseconds);
        dialog->show();
        while (!finished) waiting.exec();
        refresh.stop();
    }
    // The worker has set finished by now; joining is still required before the thread object is
    // destroyed.
    worker.join();
    if (failure) std::rethrow_exception(failure);
    // Cancelled work reports false even if it ran to its end.
    return !progress.Cancelled();
}

}  // namespace quorvel

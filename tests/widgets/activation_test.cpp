/*
 * Drives ActivationTracker with real shows, hides, minimises and key input, and counts how often
 * each watched window's return callback runs. Each test builds named top-level widgets through
 * NamedWindow, makes them active with ShowActive and compares the counters. A message box answered
 * from a timer and a non-native file dialog check that a window's own boxes and dialogs never
 * count. A data-driven case checks whether typing in another window while one is minimised makes
 * the way back a return.
 */
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "support/message_recorder.h"
#include "widgets/activation.h"
#include "widgets/qt_message_sink.h"

namespace quorvel {

class ActivationTest : public QObject {
    Q_OBJECT

private:
    // The name is what makes the tracker see a program window; unnamed, it would never call back.
    // The counter must outlive the window, because the callback writes to it.
    std::unique_ptr<QWidget> NamedWindow(const char* name, int* returns) {
        auto window = std::make_unique<QWidget>();
        window->setObjectName(name);
        ActivationTracker::Instance().Watch(*window, [returns] { ++*returns; });
        return window;
    }

    // QVERIFY fails the current test and leaves only this helper, where the support header's
    // version ends the whole process with qFatal.
    static void ShowActive(QWidget& window) {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCoreApplication::processEvents();
    }

    // Answers the next message box with OK once it is up, and remembers its owner.
    void AnswerNextBox(QWidget** owner) {
        // A zero timer fires only when events are next processed, so a box shown modally by then
        // is the active modal widget.
        QTimer::singleShot(0, [owner] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // On failure QVERIFY leaves the lambda before the null box is touched.
            QVERIFY(box);
            *owner = box->parentWidget();
            QTest::keyClick(box, Qt::Key_Return);
        });
    }

private slots:
    // Trace: One shown gives first 1, because no program window was active before it; Two shown
    // gives second 1; One again follows Two, a different program window, so first becomes 2.
    void the_first_show_and_a_return_from_another_window_count() {
        int first = 0;
        int second = 0;
        auto one = NamedWindow("One", &first);
        auto two = NamedWindow("Two", &second);
        ShowActive(*one);
        QCOMPARE(first, 1);
        ShowActive(*two);
        ShowActive(*one);
        QCOMPARE(first, 2);
        QCOMPARE(second, 1);
    }

    // The box is a QMessageBox, so it is no program window and lastActive_ stays on the window;
    // when the window is activated again, Activated returns early and returns stays 1.
    void its_own_message_box_is_no_return_and_stands_over_it() {
        int returns = 0;
        auto window = NamedWindow("Boxed", &returns);
        ShowActive(*window);
        QtMessageSink sink;
        QWidget* owner = nullptr;
        AnswerNextBox(&owner);
        sink.Show({"Path not found please set the FSDS Path", "Path Error", MessageIcon::Error});
        ShowActive(*window);
        QCOMPARE(returns, 1);
        QCOMPARE(owner, window.get());
    }

    void its_own_file_dialog_is_no_return() {
        int returns = 0;
        auto window = NamedWindow("Opener", &returns);
        ShowActive(*window);
        // The dialog has a name but is still excluded by its type; the non-native option makes it
        // a Qt widget that passes through the event filter.
        QFileDialog dialog(window.get());
        dialog.setObjectName("listFileDialog");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        ShowActive(dialog);
        dialog.hide();
        ShowActive(*window);
        QCOMPARE(returns, 1);
    }

    // The minimise is a spontaneous hide while the window is lastActive_, so it is noted as away;
    // elsewhere has no name, so lastActive_ never moves and the way back is no return.
    void a_minimised_window_brought_back_does_not_return() {
        int returns = 0;
        auto window = NamedWindow("Minimised", &returns);
        ShowActive(*window);
        window->showMinimized();
        // Something that is no program window has the focus meanwhile.
        QWidget elsewhere;
        ShowActive(elsewhere);
        window->showNormal();
        ShowActive(*window);
        QCOMPARE(returns, 1);
    }

    void work_elsewhere_while_minimised_makes_the_way_back_a_return_data() {
        QTest::addColumn<bool>("typedElsewhere");
        QTest::addColumn<int>("returns");
        // A window manager hands the focus to the main window on its own: no work done there.
        QTest::newRow("focus handed on") << false << 1;
        QTest::newRow("typed in another window") << true << 2;
    }

    // Trace: the minimise lists Minimised as away. Typing "12" into Main's line edit is KeyPress
    // input in another program window and clears that entry, so the way back counts, giving 2;
    // without typing, the entry is used up instead, giving 1.
    void work_elsewhere_while_minimised_makes_the_way_back_a_return() {
        QFETCH(bool, typedElsewhere);
        QFETCH(int, returns);
        int minimisedReturns = 0;
        int otherReturns = 0;
        auto window = NamedWindow("Minimised", &minimisedReturns);
        auto other = NamedWindow("Main", &otherReturns);
        // The line edit lies inside Main, so its key clicks count as input in a program window.
        auto* box = new QLineEdit(other.get());
        ShowActive(*other);
        ShowActive(*window);
        window->showMinimized();
        ShowActive(*other);
        if (typedElsewhere) QTest::keyClicks(box, "12");
        window->showNormal();
        ShowActive(*window);
        QCOMPARE(minimisedReturns, returns);
    }

    void a_window_shown_again_after_hiding_returns() {
        int returns = 0;
        auto window = NamedWindow("Hidden", &returns);
        ShowActive(*window);
        // A hide by the program is not spontaneous: it clears lastActive_, so the next show counts
        // as a second return.
        window->hide();
        ShowActive(*window);
        QCOMPARE(returns, 2);
    }
};

}  // namespace quorvel

QTEST_MAIN(quorvel::ActivationTest)
#include "activation_test.moc"

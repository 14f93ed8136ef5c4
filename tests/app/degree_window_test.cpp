/*
 * Drives the degree window through its line edits and buttons with simulated keys and clicks, and
 * checks the angle text, the view-dependent axis letters and the error messages it hands to a
 * recorder. Each test gets a fresh window, shown and exposed in init and deleted in cleanup, so no
 * text or view choice carries over from one test to the next. Controls are found by object name,
 * so the names used here must match the window's own.
 */
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>

#include "app/degree_window.h"
#include "support/message_recorder.h"

namespace quorvel {

class DegreeWindowTest : public QObject {
    Q_OBJECT

private:
    // Collects every message the window would show; it is reset before each window is built, so a
    // test's count covers only its own actions.
    testing::MessageRecorder messages;
    // A guarded pointer that turns null once the window deletes itself on close, so cleanup's
    // delete then does nothing and the exit test can poll for the deletion.
    QPointer<DegreeWindow> window;

    template <typename T>
    T* Control(const char* name) {
        T* control = window->findChild<T*>(name);
        // A missing name stops the whole run at once, instead of letting a null pointer crash
        // later in a less clear place.
        if (!control) qFatal("no control %s", name);
        return control;
    }
    void Type(const char* box, const QString& text) {
        // keyClicks appends to whatever the box holds, so the box is emptied first to make the
        // typed text its whole content.
        Control<QLineEdit>(box)->clear();
        QTest::keyClicks(Control<QLineEdit>(box), text);
    }
    void EnterPoints(const QString& x1, const QString& y1, const QString& x2, const QString& y2) {
        Type("X_1", x1);
        Type("Y_1", y1);
        Type("X_2", x2);
        Type("Y_2", y2);
    }
    void Click(const char* name) { QTest::mouseClick(Control<QAbstractButton>(name), Qt::LeftButton); }
    QString Text(const char* name) { return Control<QLineEdit>(name)->text(); }
    QString Letters() {
        // Joins the four axis captions in a fixed order, so one string such as XZXZ compares all
        // of them at once.
        return Control<QLabel>("Label5")->text() + Control<QLabel>("Label6")->text() +
               Control<QLabel>("Label8")->text() + Control<QLabel>("Label9")->text();
    }

private slots:
    void init() {
        messages = {};
        window = new DegreeWindow(nullptr, &messages);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() { delete window; }

    void opensEmptyInTheTopViewWithEveryCaption() {
        QCOMPARE(window->objectName(), QString("Degree"));
        QCOMPARE(window->windowTitle(), QString("Degree Computer"));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        for (const char* box : {"X_1", "Y_1", "X_2", "Y_2", "Degreenum"}) QCOMPARE(Text(box), QString());
        QVERIFY(Control<QRadioButton>("Top1")->isChecked());
        QCOMPARE(Control<QRadioButton>("Top1")->text(), QString("Top Window"));
        QCOMPARE(Control<QRadioButton>("Front")->text(), QString("Front Window"));
        QCOMPARE(Control<QRadioButton>("Side")->text(), QString("Side Window"));
        QCOMPARE(Control<QPushButton>("calculate")->text(), QString("&Calculate"));
        QCOMPARE(Control<QPushButton>("clearit")->text(), QString("C&lear"));
        QCOMPARE(Control<QPushButton>("exit2")->text(), QString("E&xit"));
        QStringList titles;
        for (auto* group : window->findChildren<QGroupBox*>()) titles << group->title();
        QCOMPARE(titles, QStringList({"Point 1 Co_ords", "Point 2 Co_ords"}));
        QStringList captions;
        for (auto* label : window->findChildren<QLabel*>()) captions << label->text();
        QVERIFY(captions.contains("Degree"));
        QCOMPARE(Letters(), QString("XZXZ"));
    }

    // The points 1,1 and 3,2 give atan(1/2) = 26.565051177078 degrees in the top view and
    // atan(2/1) = 63.434948822922 once the front view is chosen; choosing a view changes only the
    // letters until Calculate is pressed again.
    void viewOptionsSetTheAxisLettersAndKeepTheResult() {
        EnterPoints("1", "1", "3", "2");
        Click("calculate");
        QCOMPARE(Text("Degreenum"), QString("26.565051177078"));
        Click("Front");
        QCOMPARE(Letters(), QString("XYXY"));
        QCOMPARE(Text("Degreenum"), QString("26.565051177078"));
        QCOMPARE(Text("X_1"), QString("1"));
        Click("calculate");
        QCOMPARE(Text("Degreenum"), QString("63.434948822922"));
        Click("Side");
        QCOMPARE(Letters(), QString("ZYZY"));
        Click("Top1");
        QCOMPARE(Letters(), QString("XZXZ"));
        QVERIFY(messages.shown.empty());
    }

    // Two points that coincide and a comma in a number raise the same field error, and neither one
    // touches the 45 left by the first good calculation.
    void badFieldsShowTheFieldErrorAndKeepTheResult() {
        EnterPoints("0", "0", "4", "4");
        Click("calculate");
        QCOMPARE(Text("Degreenum"), QString("45"));
        EnterPoints("4", "1", "4", "1");
        Click("calculate");
        Type("X_2", "1,5");
        Click("calculate");
        QCOMPARE(Text("Degreenum"), QString("45"));
        const Message fieldError{"Some of the fields are missing or incorrect", "Field Error", MessageIcon::Error};
        QCOMPARE(messages.shown.size(), std::size_t{2});
        QVERIFY(messages.shown[0] == fieldError);
        QVERIFY(messages.shown[1] == fieldError);
    }

    // A run of 0 and a rise of 8 reads as 90 degrees in the top view, while the front view
    // measures the same line as 0.
    void aVerticalLineIsNinetyDegreesOnTopAndNoneInTheOtherViews() {
        EnterPoints("4", "1", "4", "9");
        Click("calculate");
        QCOMPARE(Text("Degreenum"), QString("90"));
        Click("Front");
        Click("calculate");
        QCOMPARE(Text("Degreenum"), QString("0"));
        QVERIFY(messages.shown.empty());
    }

    void clearEmptiesTheBoxesAndKeepsTheView() {
        Click("Side");
        EnterPoints("1", "5", "7", "5");
        Click("calculate");
        QCOMPARE(Text("Degreenum"), QString("90"));
        Click("clearit");
        for (const char* box : {"X_1", "Y_1", "X_2", "Y_2", "Degreenum"}) QCOMPARE(Text(box), QString());
        QVERIFY(Control<QRadioButton>("Side")->isChecked());
        QCOMPARE(Letters(), QString("ZYZY"));
    }

    // Each pass clears first, so a correct result can only come from the Return pressed in that
    // pass's box.
    void returnInAnyCoordinateBoxCalculates() {
        for (const char* box : {"X_1", "Y_1", "X_2", "Y_2"}) {
            Click("clearit");
            EnterPoints("1", "1", "3", "2");
            QTest::keyClick(Control<QLineEdit>(box), Qt::Key_Return);
            QCOMPARE(Text("Degreenum"), QString("26.565051177078"));
        }
        QVERIFY(messages.shown.empty());
    }

    // The box fits 15 significant digits and a sign, shown from their start.
    void theWholeResultShows() {
        EnterPoints("0", "0", "10", "1");
        Click("calculate");
        auto* result = Control<QLineEdit>("Degreenum");
        // atan(1/10) in degrees is 5.71059313749964, fifteen significant digits.
        QCOMPARE(result->text(), QString("5.71059313749964"));
        QCOMPARE(result->cursorPosition(), 0);
        QVERIFY(result->fontMetrics().horizontalAdvance("-" + result->text()) < result->contentsRect().width());
    }

    void theResultCannotBeTypedOver() {
        EnterPoints("0", "0", "4", "4");
        Click("calculate");
        // Typing into the result box must leave 45 unchanged, so the box refuses edits from the
        // keyboard.
        QTest::keyClicks(Control<QLineEdit>("Degreenum"), "12");
        QCOMPARE(Text("Degreenum"), QString("45"));
    }

    void itStartsCentredOnTheScreen() {
        const QPoint screenCentre = window->screen()->availableGeometry().center();
        // Up to four pixels of combined offset are allowed, for rounding when the frame and screen
        // sizes halve unevenly.
        QVERIFY((window->frameGeometry().center() - screenCentre).manhattanLength() <= 4);
    }

    void exitClosesAndDeletesTheWindow() {
        Click("exit2");
        // The window deletes itself later through the event loop, so the check polls until the
        // guarded pointer turns null.
        QTRY_VERIFY(window.isNull());
        // A second window, never shown, must start again in the top view with an empty result, so
        // nothing is kept from one window to the next.
        auto* again = new DegreeWindow(nullptr, &messages);
        QVERIFY(again->findChild<QRadioButton*>("Top1")->isChecked());
        QCOMPARE(again->findChild<QLineEdit*>("Degreenum")->text(), QString());
        delete again;
    }

    // Alone, as the degrees program, Ctrl+Q closes it as Exit does.
    void ctrlQClosesTheWindowWhenItIsAlone() {
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        // Polls for the same deferred deletion that the Exit button causes.
        QTRY_VERIFY(window.isNull());
    }
};

}  // namespace quorvel

// Creates the application object and runs every private slot, with init before and cleanup after
// each test.
QTEST_MAIN(quorvel::DegreeWindowTest)
#include "degree_window_test.moc"

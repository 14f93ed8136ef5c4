#pragma once

#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <string>

#include "core/app_state.h"
#include "core/macro_library.h"
#include "core/settings.h"
#include "support/message_recorder.h"
#include "support/temp_folder.h"

namespace quorvel::testing {

inline constexpr const char* kWindowLibrary =
    "[AIRCRAFT]\r\n"
    "Gear Up:0BE8:Range:0:0\r\n"
    "Beacons(Special):0D0C:SPECIALA:2:0\r\n"
    "Taxi Lamps(Special):0D0C:SPECIALA:8:0\r\n"
    "[SCENERY]\r\n"
    "Day:028C:And:1:0\r\n"
    "Winter:06F8:Range:0:0\r\n"
    "[TIMERS]\r\n"
    "Beacon 1s(Timer):FF:Range:20:40\r\n";

// A program folder with a small library and a complete quorvel.ini, loaded.
struct WindowTestState {
    // Messages go to the recorder unless another sink is given.
    explicit WindowTestState(MessageSink* sink = nullptr) : state(sink ? *sink : messages) {
        folder.Write("quorvel.cfg", kWindowLibrary);
        state.programFolder = folder.path();
        LoadMacroLibrary(state);
        if (!WriteSettings(state)) qFatal("quorvel.ini not written");
    }
    std::string Library() const { return folder.Read("quorvel.cfg"); }

    TempProgramFolder folder;
    MessageRecorder messages;
    AppState state;
};

template <typename T>
T* Control(QWidget* window, const char* name) {
    T* control = window->findChild<T*>(name);
    if (!control) qFatal("no control %s", name);
    return control;
}

inline void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qFatal("window not active");
    QCoreApplication::processEvents();
}

inline void Click(QWidget* window, const char* name) {
    QTest::mouseClick(Control<QWidget>(window, name), Qt::LeftButton);
}

inline void ClickLine(QWidget* window, const char* listName, const QString& text) {
    auto* list = Control<QListWidget>(window, listName);
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) qFatal("no line %s", qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

inline QStringList Lines(QWidget* window, const char* listName) {
    auto* list = Control<QListWidget>(window, listName);
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
}

// Answers the next message box with the given button once it is up, and
// remembers its text.
inline void AnswerNextBox(QMessageBox::StandardButton answer, QString* text) {
    QTimer::singleShot(0, [answer, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) qFatal("no message box");
        *text = box->text();
        box->button(answer)->click();
    });
}

}  // namespace quorvel::testing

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
#include "support/window_controls.h"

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

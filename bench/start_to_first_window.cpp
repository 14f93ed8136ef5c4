// Starts as the program starts (quorvel: the main window with its library
// load and settings) or with a bare Qt Widgets window of the same size with
// a menu bar (one menu, one item), and
// ends as soon as that first window has been shown. Timing the whole process
// of both (bench/measure_start.sh) compares quorvel's start with Qt's own.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <iostream>
#include <memory>

#include "app/main_window.h"
#include "core/app_state.h"
#include "core/startup.h"
#include "widgets/help_menu.h"
#include "widgets/qt_message_sink.h"

namespace {

// Ends the program once the window it watches is exposed on the screen
// (and so painted), after the paint has been handled.
class QuitWhenShown : public QObject {
public:
    void Watch(QWidget& window) {
        window.winId();  // the native window, so that its expose events can be watched
        window.windowHandle()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    const bool bare = argc == 2 && std::strcmp(argv[1], "bare") == 0;
    if (argc != 2 || (!bare && std::strcmp(argv[1], "quorvel") != 0)) {
        std::cerr << "usage: start_to_first_window quorvel|bare  (in a program folder)\n";
        return 2;
    }
    QApplication application(argc, argv);
    QuitWhenShown quitWhenShown;
    if (bare) {
        QMainWindow window;
        window.resize(640, 480);
        window.setWindowTitle("bare");
        window.menuBar()->addMenu("&File")->addAction("E&xit");
        quitWhenShown.Watch(window);
        window.show();
        return QApplication::exec();
    }
    QApplication::setApplicationName("quorvel");
    quorvel::QtMessageSink messages;
    quorvel::AppState state(messages);
    state.programFolder = quorvel::StartingFolder();
    state.userGuide = quorvel::ShippedUserGuide();
    quorvel::BuildLists buildLists(state);
    quorvel::MainWindow window(state, buildLists);
    messages.SetParent(&window);
    quitWhenShown.Watch(window);
    window.StartUp();
    window.show();
    return QApplication::exec();
}

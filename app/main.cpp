/*
 * Starts the program: the command line is answered first, then the Qt application is created. The
 * shared state is built with its message sink, starting folder, user guide and progress runner,
 * and the main window loads its data, shows and runs the event loop.
 */
#include <QApplication>

#include "app/command_line.h"
#include "app/main_window.h"
#include "core/app_state.h"
#include "core/startup.h"
#include "sdl/build/build_lists.h"
#include "widgets/help_menu.h"
#include "widgets/progress_runner.h"
#include "widgets/qt_message_sink.h"

int main(int argc, char* argv[]) {
    // --help and --version answer before the windows start, so they need no display.
    quorvel::ProcessCommandLine(argc, argv, "quorvel",
                                "Quorvel writes SDL files for FS2000 models built with FSDS. It works in the folder\n"
                                "it is started in; the quorvel command starts it in $XDG_DATA_HOME/quorvel.");
    QApplication application(argc, argv);
    QApplication::setDesktopFileName("quorvel");
    quorvel::QtMessageSink messages;
    quorvel::AppState state(messages);
    state.programFolder = quorvel::StartingFolder();
    state.userGuide = quorvel::ShippedUserGuide();
    quorvel::ProgressDialogRunner longWork;
    state.longWork = &longWork;
    quorvel::BuildLists buildLists(state);
    quorvel::MainWindow window(state, buildLists);
    // The sink has to exist before the state, which takes it, so it gets the window as its parent
    // only once the window is built.
    messages.SetParent(&window);
    window.StartUp();
    window.show();
    return QApplication::exec();
}

#include <QApplication>

#include "app/main_window.h"
#include "core/app_state.h"
#include "widgets/help_menu.h"
#include "widgets/qt_message_sink.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("quorvel");
    QApplication::setDesktopFileName("quorvel");
    QApplication::setWindowIcon(QIcon(":/quorvel/quorvel.svg"));
    quorvel::QtMessageSink messages;
    quorvel::AppState state(messages);
    state.userGuide = quorvel::ShippedUserGuide();
    quorvel::MainWindow window(state);
    messages.SetParent(&window);
    window.StartUp();
    window.show();
    return QApplication::exec();
}

#include <QApplication>
#include <QIcon>

#include "app/command_line.h"
#include "app/degree_window.h"

// The Degree Computer alone: its window is the program, and closing it ends the program.
int main(int argc, char* argv[]) {
    // --help and --version answer before the window starts, so they need no display.
    quorvel::ProcessCommandLine(argc, argv, "degrees",
                                "The Degree Computer: two points read off a view of a model give the angle of the\n"
                                "line through them.");
    QApplication application(argc, argv);
    QApplication::setDesktopFileName("quorvel-degrees");
    QApplication::setWindowIcon(QIcon(":/quorvel/quorvel-degrees.svg"));
    auto* window = new quorvel::DegreeWindow;
    window->show();
    return QApplication::exec();
}

#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace quorvel {

void ProcessCommandLine(int& argc, char** argv, const char* programName, const QString& description) {
    // A core application reads the arguments without a display; the windows' application comes after it.
    QCoreApplication commandLine(argc, argv);
    QCoreApplication::setApplicationName(programName);
    QCoreApplication::setApplicationVersion(QUORVEL_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(*QCoreApplication::instance());
}

}  // namespace quorvel

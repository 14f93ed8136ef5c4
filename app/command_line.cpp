#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace quorvel {

void ProcessCommandLine(const QString& description) {
    QCoreApplication::setApplicationVersion(QUORVEL_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(*QCoreApplication::instance());
}

}  // namespace quorvel

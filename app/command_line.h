#pragma once

#include <QString>

namespace quorvel {

// The options every windowed program takes: --help and --version print on
// standard output and end the program; an unknown option ends it with a
// message and exit status 1. Runs before the program's QApplication exists,
// and sets the program's name for it.
void ProcessCommandLine(int& argc, char** argv, const char* programName, const QString& description);

}  // namespace quorvel

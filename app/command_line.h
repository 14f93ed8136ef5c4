#pragma once

#include <QString>

namespace quorvel {

// The options every windowed program takes: --help and --version print and end
// the program; an unknown option ends it with a message and exit status 1.
void ProcessCommandLine(const QString& description);

}  // namespace quorvel

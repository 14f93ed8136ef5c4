#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"

namespace quorvel {

// quorvel-cli: lists the library, builds and delivers an SDL file as the
// build windows do, disassembles SDL files and patches model files. args
// excludes the program name. May change the current folder (--dir).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quorvel

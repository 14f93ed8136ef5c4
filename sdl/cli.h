#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quorvel {

inline constexpr int kCliSuccess = 0;
inline constexpr int kCliFailure = 1;
inline constexpr int kCliUsageError = 2;

// quorvel-cli: lists the library, builds and delivers an SDL file as the
// build windows do, and disassembles SDL files. args excludes the program
// name. May change the current folder (--dir).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Parses the arguments that follow "build" as RunCli does, without running
// anything; false for a usage error. For the fuzz target of the parser.
bool ParseCliBuildArguments(const std::vector<std::string>& args);

}  // namespace quorvel

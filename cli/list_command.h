/*
 * Declares the list command and its part of the --help text.
 */
#pragma once

#include <ostream>
#include <string_view>

#include "cli/command.h"

namespace quorvel {

// "quorvel-cli list": the library entries, one a line.
int ListCommand(const CommandArgs& command, std::ostream& out, std::ostream& err);

// Starts with a newline to follow the previous help part; its -32767..32767 matches the range
// LimitFieldReading checks.
inline constexpr std::string_view kListHelp =
    "\n"
    "list      prints the library entries in library order, one a line, fields\n"
    "          separated by a tab: section, name, variable, macro type, value1, value2.\n"
    "          A field that a build does not read as written (a word of more than four\n"
    "          digits, a limit beyond -32767..32767 or not a plain number) is listed\n"
    "          with a warning.\n";

}  // namespace quorvel

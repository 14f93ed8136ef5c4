#pragma once

#include <ostream>
#include <string_view>

#include "cli/command.h"

namespace quorvel {

// "quorvel-cli list": the library entries, one a line.
int ListCommand(const CommandArgs& command, std::ostream& out, std::ostream& err);

inline constexpr std::string_view kListHelp =
    "\n"
    "list      prints the library entries in library order, one a line, fields\n"
    "          separated by a tab: section, name, variable, macro type, value1, value2.\n";

}  // namespace quorvel

#pragma once

#include <ostream>
#include <string_view>

#include "cli/command.h"

namespace quorvel {

// "quorvel-cli disasm": an SDL file as a listing, then its structure errors.
int DisasmCommand(const CommandArgs& command, std::ostream& out, std::ostream& err);

inline constexpr std::string_view kDisasmHelp =
    "\n"
    "disasm    prints the SDL file as a listing, one instruction a line: byte offset,\n"
    "          instruction, operands in hexadecimal and, after \"->\", the offset a\n"
    "          distance lands on; then any structure error. An empty file is an error.\n";

}  // namespace quorvel

#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"

namespace quorvel {

// "quorvel-cli build": assembles and delivers an SDL file as the build windows do.
int BuildCommand(const CommandArgs& command, std::ostream& out, std::ostream& err);

// Parses the arguments that follow "build" without running anything; false
// for a usage error. For the fuzz target of the parser.
bool ParseCliBuildArguments(const std::vector<std::string>& args);

inline constexpr std::string_view kBuildHelp =
    "\n"
    "build     assembles an SDL file from the named library entries and delivers it as\n"
    "          the build windows do. FILENAME gets \".sdl\" appended unless it ends in it.\n"
    "          The file is stored as AIR_ or SCE_ plus FILENAME in the program folder,\n"
    "          then moved into the FSDS SDLMacros folder and registered in VarPresets.cfg\n"
    "          as quorvel.ini says. --no-send keeps it in the program folder;\n"
    "          --no-register leaves VarPresets.cfg alone. Without a complete quorvel.ini\n"
    "          there is no FSDS path: build then needs both --no-send and --no-register.\n"
    "          Each ITEM is a library entry name (at most 75), optionally followed by:\n"
    "            --false           execute if the condition is false (default: true)\n"
    "            --limits LOW HIGH the range limits (default for range and timer\n"
    "                              entries: the entry's own two values); each must\n"
    "                              be a number, or nothing is built (exit 1)\n"
    "          --from LISTFILE builds the list of a list file instead, exactly as the\n"
    "          same items on the command line; its header must match the kind.\n";

}  // namespace quorvel

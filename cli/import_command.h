#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/command.h"
#include "sdl/code/assembler.h"

namespace quorvel {

// "quorvel-cli import SDLFILE [--kind aircraft|scenery]".
struct ImportRequest {
    std::filesystem::path sdl;  // absolute: the program folder becomes the current one
    std::optional<SdlKind> kind;
};

// The request the arguments after "import" make, or what is wrong with them.
std::variant<ImportRequest, std::string> ParseImportArguments(const std::vector<std::string>& args);

// Prints the build list file read back from the SDL; exit 1 with the message
// on err and nothing on out when it cannot.
int RunImport(const ImportRequest& request, const std::filesystem::path& programFolder, std::ostream& out,
              std::ostream& err);

// The kind a "build" or "import" argument names.
std::optional<SdlKind> SdlKindNamed(std::string_view name);

// "quorvel-cli import", as quorvel-cli's command table calls it.
int ImportCommand(const CommandArgs& command, std::ostream& out, std::ostream& err);

inline constexpr std::string_view kImportHelp =
    "\n"
    "import    prints the build list that builds SDLFILE again, byte for byte, as a\n"
    "          list file (see below). The kind is --kind, else the file name's\n"
    "          prefix: SCE_ for scenery, anything else aircraft. An SDL holding code\n"
    "          that no macro of the library makes is refused with the byte offset\n"
    "          and the instruction found there; nothing is printed then.\n";

inline constexpr std::string_view kListFileHelp =
    "\n"
    "List files (.qvlist) are text: one header line, [AIRCRAFT] or [SCENERY], then\n"
    "one macro a line, NAME[:TRUE|:FALSE[:LOWER:UPPER]], in build-list order.\n"
    "Lines starting with \";\" and blank lines are ignored. A line means what the\n"
    "same ITEM means to build: TRUE when no condition is given, and a range or\n"
    "timer without limits takes the entry's own two values. For example:\n"
    "  quorvel-cli import ~/FSDS/SDLMacros/AIR_Cub.sdl > cub.qvlist\n"
    "  (edit cub.qvlist: add a line such as  Beacon 1s(Timer))\n"
    "  quorvel-cli build aircraft Cub.sdl --from cub.qvlist\n";

}  // namespace quorvel

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "model/model_patch.h"

namespace quorvel {

// "quorvel-cli patch": the model patchers' "Modify Model" from a script.
struct PatchRequest {
    enum class Kind { Special, Travel };
    Kind kind = Kind::Special;
    std::string macroName;  // special
    TravelSurface surface = TravelSurface::LandingGear;
    Travel travel = Travel::Degrees90;
    PropSpeed propSpeed = PropSpeed::Normal;
    // The model file; the model path of quorvel.ini when none is given.
    std::optional<std::filesystem::path> model;
};

// A request, or why the arguments are no request.
struct ParsedPatchRequest {
    std::optional<PatchRequest> request;
    std::string usageError;
};

// Reads the arguments after "patch", starting at args[at]. A relative model
// file is taken from the current folder at the time of parsing.
ParsedPatchRequest ParsePatchArguments(const std::vector<std::string>& args, std::size_t at);

enum class PatchStatus { Patched, Refused };

// Patches the model file in the program folder (the current folder): prints
// each word written as "OFFSET: OLD -> NEW", then the window's message; a
// refusal prints the window's message or the reason to err and leaves the
// file as it was. A malformed library throws FatalError.
PatchStatus RunPatchCommand(const std::filesystem::path& programFolder, const PatchRequest& request, std::ostream& out,
                            std::ostream& err);

// "quorvel-cli patch": parses, enters the program folder and runs the request.
int PatchCommand(const CommandArgs& command, std::ostream& out, std::ostream& err);

// The command's part of "quorvel-cli --help", after the other commands'.
inline constexpr std::string_view kPatchHelp =
    "\n"
    "patch     changes an FS2000 model file in place, as the two \"Modify Model\" windows\n"
    "          do. The file is the model path of quorvel.ini unless --model names one.\n"
    "          special NAME writes the variable of the special macro NAME (macro type\n"
    "          SPECIALR or SPECIALA) at byte offset 1204.\n"
    "          travel SURFACE sets how far a surface travels or how fast the propellers\n"
    "          turn. SURFACE is one of rudder, elevator, ailerons, flaps, spoilers, gear,\n"
    "          props. --travel (default 90) is for all but props, --speed (default 1)\n"
    "          for props only; the other is a usage error.\n"
    "          Each word written is printed as OFFSET: OLD -> NEW, the offset in decimal,\n"
    "          the word's two bytes in hexadecimal as they stand in the file (low byte\n"
    "          first). A file that is missing, not a regular file or too short to hold\n"
    "          every word is refused and left as it was; nothing is ever created.\n";

}  // namespace quorvel

#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// quorvel-cli run SDLFILE [--set VAR=VALUE]... [--ticks N] [--kind aircraft|scenery]:
// runs the file's code with the variables set and prints the trace, "drawn"
// or "hidden" and the part's matrix; with --ticks one line per tick. args
// follow "run". Gives the exit status: 0, 1 for bad code or an unreadable
// file, 2 for a usage error.
int RunSdlCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The command's part of "quorvel-cli --help".
inline constexpr std::string_view kRunHelp =
    "\n"
    "run       runs an SDL file's code as the simulator does, with the variables set,\n"
    "          and prints the trace (each instruction, what it read and decided), then\n"
    "          \"drawn\" or \"hidden\", then the part's place as\n"
    "          \"matrix R11 R12 R13 R21 R22 R23 R31 R32 R33 T1 T2 T3\": a point p of the\n"
    "          part goes to R.p + T, in FSDS units (X right, Y up, Z forward).\n"
    "          --set VAR=VALUE sets a variable of the aircraft's own (--set 004E=8192)\n"
    "          or, prefixed global:, a global one (--set global:028C=4); VAR is one to\n"
    "          four hexadecimal digits, VALUE a decimal 16-bit value. Unset variables\n"
    "          are 0. An angle variable of 16384 turns a part by 90 degrees.\n"
    "          --ticks N runs the code N times, adding one to the tick counter\n"
    "          global:05FC (20 ticks a second) before each run and keeping what the\n"
    "          code writes, and prints \"tick K drawn\" or \"tick K hidden\" for each.\n"
    "          Scenery code (--kind scenery, or a file name beginning with SCE_)\n"
    "          reads global variables only.\n"
    "          Bad code (an unknown or cut instruction, a jump outside the code, a run\n"
    "          that does not end) stops the run with the offset: exit status 1.\n";

}  // namespace quorvel

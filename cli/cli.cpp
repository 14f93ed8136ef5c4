/*
 * Entry point of quorvel-cli. RunCli hands the arguments to Dispatch, which handles --help and
 * --version, takes an optional leading --dir, and calls the command named next from kCommands.
 * Exceptions become exit statuses: UsageError gives 2, while FatalError and other std::exception
 * give 1. CheckedOutput then flushes standard output and turns a failed write into a failure
 * status.
 */
#include "cli/cli.h"

#include <exception>
#include <filesystem>
#include <string_view>

#include "cli/build_command.h"
#include "cli/disasm_command.h"
#include "cli/import_command.h"
#include "cli/list_command.h"
#include "cli/patch_command.h"
#include "cli/run_command.h"
#include "core/fatal_error.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Each command lives in a file of its own; a new one adds its row here.
struct Command {
    std::string_view name;
    int (*run)(const CommandArgs& command, std::ostream& out, std::ostream& err);
};

// Looked up by exact name in order; a name that no row matches is a usage error.
constexpr Command kCommands[] = {
    {"list", ListCommand},   {"build", BuildCommand},   {"import", ImportCommand},
    {"patch", PatchCommand}, {"disasm", DisasmCommand}, {"run", RunCommand},
};

// Printed first by PrintHelp, ahead of each command's own help text.
constexpr std::string_view kSynopsis =
    "Usage:\n"
    "  quorvel-cli [--dir FOLDER] list\n"
    "  quorvel-cli [--dir FOLDER] build aircraft|scenery FILENAME [--no-send] [--no-register] ITEM...\n"
    "  quorvel-cli [--dir FOLDER] build aircraft|scenery FILENAME --from LISTFILE [--no-send] [--no-register]\n"
    "  quorvel-cli [--dir FOLDER] import SDLFILE [--kind aircraft|scenery]\n"
    "  quorvel-cli disasm FILE\n"
    "  quorvel-cli [--dir FOLDER] patch special NAME [--model FILE]\n"
    "  quorvel-cli [--dir FOLDER] patch travel SURFACE [--travel 90|45|22|11] [--speed 1/4|1/2|1|2]\n"
    "                                         [--model FILE]\n"
    "  quorvel-cli run SDLFILE [--set VAR=VALUE]... [--ticks N] [--kind aircraft|scenery]\n"
    "  quorvel-cli --help\n"
    "  quorvel-cli --version\n"
    "\n"
    "FOLDER is the program folder holding quorvel.cfg, quorvel.ini and motions.dat.\n"
    "Without --dir it is the folder the quorvel command works in,\n"
    "$XDG_DATA_HOME/quorvel (~/.local/share/quorvel when XDG_DATA_HOME is not set);\n"
    "when that folder holds no quorvel.cfg but the current folder does, the current\n"
    "folder.\n";

constexpr std::string_view kMessagesHelp =
    "\n"
    "Messages start with \"quorvel-cli:\" and name the files they are about; they go\n"
    "to standard output (information) or standard error (warnings and errors).\n"
    "Exit status: 0 on success; 1 when a warning or error was shown, the\n"
    "structure check failed or anything else failed; 2 for a usage error.\n";

int PrintHelp(std::ostream& out) {
    out << kSynopsis << kListHelp << kBuildHelp << kDisasmHelp << kMessagesHelp << kImportHelp << kListFileHelp
        << kPatchHelp << kRunHelp;
    return kCliSuccess;
}

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

int Dispatch(const std::vector<std::string>& args, std::optional<std::string>& folder, std::ostream& out,
             std::ostream& err) {
    // --help and --version are recognised here only as the first argument; after --dir only help
    // is checked again.
    if (!args.empty() && IsHelp(args[0])) return PrintHelp(out);
    if (!args.empty() && args[0] == "--version") {
        out << "quorvel-cli " << QUORVEL_VERSION << "\n";
        return kCliSuccess;
    }
    CommandArgs command;
    std::size_t at = 0;
    if (at < args.size() && args[at] == "--dir") {
        if (at + 1 >= args.size() || args[at + 1].empty()) throw UsageError{"--dir needs a folder"};
        // Stored in the caller's optional, so the FatalError handler can still find the folder
        // when the failure comes later.
        folder = args[at + 1];
        command.folder = folder;
        at += 2;
    }
    if (at >= args.size()) throw UsageError{"no command given"};
    const std::string& name = args[at];
    if (IsHelp(name)) return PrintHelp(out);
    // The command's arguments leave out the command name; ["--dir", "F", "build", "aircraft", "X"]
    // gives at = 2 and arguments ["aircraft", "X"].
    command.args.assign(args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
    for (const Command& known : kCommands) {
        if (known.name == name) return known.run(command, out, err);
    }
    throw UsageError{"unknown command \"" + name + "\""};
}

// What did not reach standard output did not happen.
int CheckedOutput(int status, std::ostream& out, std::ostream& err) {
    // Flushing first lets a failed buffered write show in the stream state.
    out.flush();
    if (out) return status;
    err << kCliPrefix << "cannot write to standard output\n";
    // A failure status is kept as it is; only a success is turned into a failure.
    return status == kCliSuccess ? kCliFailure : status;
}

int RunCliUnchecked(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> folder;
    try {
        return Dispatch(args, folder, out, err);
    } catch (const UsageError& usage) {
        err << kCliPrefix << usage.text << "\n"
            << "Try 'quorvel-cli --help'.\n";
        return kCliUsageError;
    } catch (const FatalError& fatal) {
        // The line names the program file that the fatal message is about, found through the
        // folder given with --dir if one was.
        err << CliLine(fatal.message(), ProgramFileOf(fatal.message(), ProgramFolderFor(folder))) << "\n";
        return kCliFailure;
    } catch (const std::exception& failure) {
        // Any other standard exception becomes a one-line error with exit status 1.
        err << kCliPrefix << failure.what() << "\n";
        return kCliFailure;
    }
}

}  // namespace

// Every path through RunCli ends with the output check, including usage errors and caught
// failures.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return CheckedOutput(RunCliUnchecked(args, out, err), out, err);
}

}  // namespace quorvel

#include "sdl/cli.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/app_state.h"
#include "core/fatal_error.h"
#include "core/macro_library.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "model/patch_command.h"
#include "sdl/assembler.h"
#include "sdl/disassembler.h"
#include "sdl/sdl_file_name.h"

namespace quorvel {
namespace {

constexpr std::size_t kMaxBuildItems = 75;

constexpr std::string_view kUsage =
    "Usage:\n"
    "  quorvel-cli [--dir FOLDER] list\n"
    "  quorvel-cli [--dir FOLDER] build aircraft|scenery FILENAME [--no-send] [--no-register] ITEM...\n"
    "  quorvel-cli disasm FILE\n"
    "  quorvel-cli [--dir FOLDER] patch special NAME [--model FILE]\n"
    "  quorvel-cli [--dir FOLDER] patch travel SURFACE [--travel 90|45|22|11] [--speed 1/4|1/2|1|2]\n"
    "                                         [--model FILE]\n"
    "  quorvel-cli --help\n"
    "\n"
    "FOLDER is the program folder holding quorvel.cfg, quorvel.ini and motions.dat\n"
    "(default: the current folder).\n"
    "\n"
    "list      prints the library entries in library order, one a line, fields\n"
    "          separated by a tab: section, name, variable, macro type, value1, value2.\n"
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
    "                              entries: the entry's own two values)\n"
    "\n"
    "disasm    prints the SDL file as a listing, one instruction a line: byte offset,\n"
    "          instruction, operands in hexadecimal and, after \"->\", the offset a\n"
    "          distance lands on; then any structure error.\n"
    "\n"
    "Messages go to standard output (information) or standard error (warnings and\n"
    "errors). Exit status: 0 on success; 1 when a warning or error was shown, the\n"
    "structure check failed or anything else failed; 2 for a usage error.\n";

struct UsageError {
    std::string text;
};

// Shows messages on the console and remembers whether one was a warning or an error.
class ConsoleMessages : public MessageSink {
public:
    ConsoleMessages(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void Show(const Message& message) override {
        const bool bad = message.icon == MessageIcon::Warning || message.icon == MessageIcon::Error;
        (bad ? err_ : out_) << message.text << "\n";
        failed_ = failed_ || bad;
    }
    bool Ask(const Message& question) override {
        err_ << question.text << "\n";
        return false;
    }
    bool failed() const { return failed_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    bool failed_ = false;
};

struct CliItem {
    std::string name;
    bool whenFalse = false;
    std::optional<LimitRecord> limits;
};

struct BuildRequest {
    SdlKind kind = SdlKind::Aircraft;
    std::string fileName;
    bool noSend = false;
    bool noRegister = false;
    std::vector<CliItem> items;
};

BuildRequest ParseBuild(const std::vector<std::string>& args, std::size_t at) {
    if (args.size() < at + 2) throw UsageError{"build needs a kind (aircraft or scenery) and a file name"};
    BuildRequest request;
    if (args[at] == "scenery") {
        request.kind = SdlKind::Scenery;
    } else if (args[at] != "aircraft") {
        throw UsageError{"unknown SDL kind \"" + args[at] + "\": use aircraft or scenery"};
    }
    request.fileName = args[at + 1];
    for (std::size_t i = at + 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--no-send") {
            request.noSend = true;
        } else if (arg == "--no-register") {
            request.noRegister = true;
        } else if (arg == "--false" || arg == "--limits") {
            if (request.items.empty()) throw UsageError{arg + " must follow an item"};
            if (arg == "--false") {
                request.items.back().whenFalse = true;
                continue;
            }
            if (i + 2 >= args.size()) throw UsageError{"--limits needs LOW and HIGH"};
            request.items.back().limits = LimitRecord{request.items.back().name, args[i + 1], args[i + 2]};
            i += 2;
        } else if (arg.starts_with("--")) {
            throw UsageError{"unknown option " + arg};
        } else {
            request.items.push_back({arg, false, std::nullopt});
        }
    }
    return request;
}

const MacroEntry* LastEntryNamed(const MacroLibrary& library, const std::string& name) {
    for (auto it = library.entries.rbegin(); it != library.entries.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

// The limits the build window offers for an entry when it is selected.
std::optional<LimitRecord> OfferedLimits(SdlKind kind, const MacroEntry& entry) {
    const std::string type = ToUpper(entry.macroType);
    const bool offered = type == "RANGE" || (kind == SdlKind::Aircraft && type == "SPECIALR");
    if (!offered) return std::nullopt;
    return LimitRecord{entry.name, entry.value1, entry.value2};
}

// The build list as the build window would hold it; false (after saying
// why) for an item the window would not offer.
bool FillBuildList(AppState& state, const BuildRequest& request, std::ostream& err) {
    for (const CliItem& item : request.items) {
        const MacroEntry* entry = LastEntryNamed(state.library, item.name);
        if (!entry) {
            err << "quorvel-cli: no library entry is named \"" << item.name << "\"\n";
            return false;
        }
        if (request.kind == SdlKind::Scenery && ToUpper(entry->section) == "AIRCRAFT") {
            err << "quorvel-cli: \"" << item.name << "\" is an aircraft macro and cannot go into a scenery SDL\n";
            return false;
        }
        state.buildList.items.push_back({item.name, item.whenFalse ? "(FALSE)" : "(TRUE)"});
        const auto limits = item.limits ? item.limits : OfferedLimits(request.kind, *entry);
        // The window keeps no limits while its upper box reads "N/A".
        if (limits && limits->upper != "N/A") state.buildList.limits.push_back(*limits);
    }
    return true;
}

bool ApplySettings(AppState& state, const BuildRequest& request, std::ostream& err) {
    if (SettingsFileIsComplete(state)) {
        SettingsView noWindows;
        ReadSettings(state, noWindows);
    } else if (!request.noSend || !request.noRegister) {
        err << "quorvel-cli: quorvel.ini is missing or incomplete, so the FSDS path is not known. Start quorvel "
               "once to set it, or build with --no-send --no-register.\n";
        return false;
    }
    if (request.noSend) state.settings.sendToSdlFolder = "NO";
    if (request.noRegister) state.settings.addToVarPresets = "NO";
    return true;
}

int RunBuild(const BuildRequest& request, std::ostream& out, std::ostream& err) {
    ConsoleMessages messages(out, err);
    AppState state(messages);
    LoadMacroLibrary(state);
    if (!ApplySettings(state, request, err)) return kCliFailure;
    if (request.items.size() > kMaxBuildItems) {
        err << "You have reached your maximun of 75 macros, I really think thats enough !\n";
        return kCliFailure;
    }
    if (!FillBuildList(state, request, err)) return kCliFailure;
    if (state.buildList.items.empty()) {
        messages.Show({"You must have at least one macro in the ready box", "Compile Error", MessageIcon::Error});
        return kCliFailure;
    }
    if (request.fileName.empty()) {
        messages.Show({"You must have a filename for the SDL", "Filename Error", MessageIcon::Error});
        return kCliFailure;
    }
    AssembleSdl(state, request.kind, CompleteSdlFileName(request.fileName));
    return messages.failed() ? kCliFailure : kCliSuccess;
}

int RunList(std::ostream& out, std::ostream& err) {
    ConsoleMessages messages(out, err);
    AppState state(messages);
    LoadMacroLibrary(state);
    for (const auto& e : state.library.entries) {
        out << e.section << '\t' << e.name << '\t' << e.variable << '\t' << e.macroType << '\t' << e.value1 << '\t'
            << e.value2 << '\n';
    }
    return kCliSuccess;
}

int RunDisasm(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) {
        err << "quorvel-cli: cannot read " << file.string() << "\n";
        return kCliFailure;
    }
    const Disassembly disassembly = Disassemble(bytes);
    out << FormatListing(disassembly);
    if (disassembly.ok()) return kCliSuccess;
    err << "quorvel-cli: structure check failed with " << disassembly.errors.size() << " error(s)\n";
    return kCliFailure;
}

bool EnterFolder(const std::optional<std::string>& folder, std::ostream& err) {
    if (!folder) return true;
    std::error_code error;
    std::filesystem::current_path(*folder, error);
    if (error) err << "quorvel-cli: cannot enter the folder " << *folder << ": " << error.message() << "\n";
    return !error;
}

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> folder;
    std::size_t at = 0;
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << kPatchHelp;
        return kCliSuccess;
    }
    if (at < args.size() && args[at] == "--dir") {
        if (at + 1 >= args.size()) throw UsageError{"--dir needs a folder"};
        folder = args[at + 1];
        at += 2;
    }
    if (at >= args.size()) throw UsageError{"no command given"};
    const std::string& command = args[at];
    if (command == "--help" || command == "-h") {
        out << kUsage << kPatchHelp;
        return kCliSuccess;
    }
    if (command == "list") {
        if (args.size() != at + 1) throw UsageError{"list takes no arguments"};
        return EnterFolder(folder, err) ? RunList(out, err) : kCliFailure;
    }
    if (command == "build") {
        const BuildRequest request = ParseBuild(args, at + 1);
        return EnterFolder(folder, err) ? RunBuild(request, out, err) : kCliFailure;
    }
    if (command == "patch") {
        const ParsedPatchRequest parsed = ParsePatchArguments(args, at + 1);
        if (!parsed.request) throw UsageError{parsed.usageError};
        if (!EnterFolder(folder, err)) return kCliFailure;
        return RunPatchCommand(*parsed.request, out, err) == PatchStatus::Patched ? kCliSuccess : kCliFailure;
    }
    if (command == "disasm") {
        if (args.size() != at + 2) throw UsageError{"disasm takes one file"};
        return RunDisasm(std::filesystem::absolute(args[at + 1]), out, err);
    }
    throw UsageError{"unknown command \"" + command + "\""};
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return Dispatch(args, out, err);
    } catch (const UsageError& usage) {
        err << "quorvel-cli: " << usage.text << "\n"
            << "Try 'quorvel-cli --help'.\n";
        return kCliUsageError;
    } catch (const FatalError& fatal) {
        err << fatal.message().text << "\n";
        return kCliFailure;
    } catch (const std::exception& failure) {
        err << "quorvel-cli: " << failure.what() << "\n";
        return kCliFailure;
    }
}

}  // namespace quorvel

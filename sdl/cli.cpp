/*
 * Command-line front end that parses arguments into one command (list, build, patch, disasm or
 * run), enters the program folder and then drives the same library load, settings read and SDL
 * assembly as the windows. A console MessageSink stands in for dialogs. Bad arguments throw
 * UsageError out of Dispatch; RunCliUnchecked turns that and other exceptions into messages and
 * exit codes, and RunCli then fails a run whose standard output could not be written. The folder
 * must be entered before an AppState is built, since the library load takes the current folder as
 * the program folder.
 */
#include "sdl/cli.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/app_state.h"
#include "core/encodings.h"
#include "core/fatal_error.h"
#include "core/library_edit.h"
#include "core/macro_library.h"
#include "core/settings.h"
#include "core/text_file.h"
#include "model/patch_command.h"
#include "motions/motion_file.h"
#include "sdl/assembler.h"
#include "sdl/disassembler.h"
#include "sdl/run_command.h"
#include "sdl/sdl_file_name.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// The same cap as the build window's list; RunBuild checks it only after the settings, so a
// settings problem is reported first.
constexpr std::size_t kMaxBuildItems = 75;

// Printed by --help followed by kPatchHelp and kRunHelp, so the detail for patch and run comes
// from those texts.
constexpr std::string_view kUsage =
    "Usage:\n"
    "  quorvel-cli [--dir FOLDER] list\n"
    "  quorvel-cli [--dir FOLDER] build aircraft|scenery FILENAME [--no-send] [--no-register] ITEM...\n"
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
    "folder.\n"
    "\n"
    "list      prints the library entries in library order, one a line, fields\n"
    "          separated by a tab: section, name, variable, macro type, value1, value2.\n"
    "          A field that a build does not read as written (a word of more than four\n"
    "          digits, a limit beyond -32767..32767 or not a plain number) is listed\n"
    "          with a warning.\n"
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
    "                              entries: the entry's own two values); a range\n"
    "                              limit is read as its leading number, as the\n"
    "                              build windows read it, and a limit that is not\n"
    "                              a number is reported with the value it gave\n"
    "\n"
    "disasm    prints the SDL file as a listing, one instruction a line: byte offset,\n"
    "          instruction, operands in hexadecimal and, after \"->\", the offset a\n"
    "          distance lands on; then any structure error. An empty file is an error.\n"
    "\n"
    "Messages start with \"quorvel-cli:\" and name the files they are about; they go\n"
    "to standard output (information) or standard error (warnings and errors).\n"
    "Exit status: 0 on success; 1 when a warning or error was shown, the\n"
    "structure check failed or anything else failed; 2 for a usage error.\n";

// Caught in RunCliUnchecked, which prints the text with a pointer to --help and returns
// kCliUsageError instead of kCliFailure.
struct UsageError {
    std::string text;
};

constexpr std::string_view kPrefix = "quorvel-cli: ";
constexpr const char* kSettingsFile = "quorvel.ini";

// What a message about a file adds: the file's full path.
using FileNamer = std::function<std::string(const Message& message, bool failedBefore)>;

// The program folder's own files, named by the messages of the library load and the motion generators.
std::string ProgramFileOf(const Message& message, const fs::path& programFolder) {
    // The file names are matched as substrings of the message text and the first match wins; a
    // message naming neither file gets no path.
    for (const std::string_view name : {std::string_view(kLibraryFileName), kMotionFileName}) {
        if (message.text.find(name) != std::string::npos) return (programFolder / name).string();
    }
    return {};
}

// A message that names its file and cause on lines of its own is printed line by line.
std::string Line(const Message& message, const std::string& file) {
    // A one-line message gets the prefix, the text and, when a file is known, the file in
    // parentheses. A multi-line message gets the prefix on each line and no file, because it names
    // its file itself.
    if (message.text.find('\n') == std::string::npos) {
        return std::string(kPrefix) + message.text + (file.empty() ? "" : " (" + file + ")");
    }
    std::string lines;
    ForEachLine(message.text, [&](std::string_view line) {
        if (!lines.empty()) lines += '\n';
        lines.append(kPrefix).append(line);
    });
    return lines;
}

// Shows messages on the console and remembers whether one was a warning or an error.
class ConsoleMessages : public MessageSink {
public:
    ConsoleMessages(std::ostream& out, std::ostream& err, FileNamer fileOf)
        : out_(out), err_(err), fileOf_(std::move(fileOf)) {}
    void Show(const Message& message) override {
        // Warnings and errors go to err and set failed_ for good. The namer receives failed_ as it
        // stood before this message, so it can tell whether an earlier step failed.
        const bool bad = message.icon == MessageIcon::Warning || message.icon == MessageIcon::Error;
        (bad ? err_ : out_) << Line(message, fileOf_(message, failed_)) << "\n";
        failed_ = failed_ || bad;
    }
    bool Ask(const Message& question) override {
        // No one can answer on the console, so every question is printed to err and answered
        // false.
        err_ << Line(question, fileOf_(question, failed_)) << "\n";
        return false;
    }
    bool failed() const { return failed_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    FileNamer fileOf_;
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

// Reads from index at: the kind, the file name, then items. --false and --limits attach to the
// last item named before them, and --no-send or --no-register may stand anywhere after the file
// name. For example, "scenery lights A --false B --limits 1 9" gives item A run when false and
// item B with limits 1 and 9.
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
            // i + 2 must still be an index, so both LOW and HIGH exist; i += 2 skips them, and the
            // loop's ++i then moves past HIGH.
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
    // Walking backwards makes the last entry of a duplicated name win, the same entry OfferedEntry
    // picks.
    for (auto it = library.entries.rbegin(); it != library.entries.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

// The limits the build window offers for an entry when it is selected.
std::optional<LimitRecord> OfferedLimits(SdlKind kind, const MacroEntry& entry) {
    // Gives limits to the same entries as OfferOf: any RANGE, and SPECIALR only in an aircraft
    // build.
    const std::string type = ToUpper(entry.macroType);
    const bool offered = type == "RANGE" || (kind == SdlKind::Aircraft && type == "SPECIALR");
    if (!offered) return std::nullopt;
    return LimitRecord{entry.name, entry.value1, entry.value2};
}

// Blanks, an optional sign, digits with at most one ".": nothing else.
bool IsPlainNumber(std::string_view text) {
    // Only spaces and tabs count as blanks; an empty or all-blank text is no number.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // After trimming the text is not empty, so text[0] is in range. A lone sign or "." has no
    // digit and fails, while "-.5" and "5." pass.
    std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            anyDigit = true;
        } else if (text[i] == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            return false;
        }
    }
    return anyDigit;
}

std::string NumberText(double value) {
    std::ostringstream text;
    // Fifteen significant digits show a read limit such as 12.5 in full; the stream's default
    // precision of 6 would round longer values.
    text.precision(15);
    text << value;
    return text.str();
}

// A range limit is read as its leading number, as the build windows read it;
// a text that is not a number is built all the same, and the user is told.
void SayHowLimitsAreRead(const CliItem& item, const MacroEntry& entry, SdlKind kind, std::ostream& err) {
    const std::string type = ToUpper(entry.macroType);
    // Only non-timer RANGE entries and aircraft SPECIALR entries are checked. Timer limits and
    // plain numbers pass with no note.
    const bool range =
        ToUpper(entry.section) != "TIMERS" && (type == "RANGE" || (kind == SdlKind::Aircraft && type == "SPECIALR"));
    if (!range || (IsPlainNumber(item.limits->lower) && IsPlainNumber(item.limits->upper))) return;
    err << kPrefix << "--limits \"" << item.limits->lower << "\" \"" << item.limits->upper << "\" of \"" << item.name
        << "\" read as " << NumberText(LeadingNumber(item.limits->lower)) << " "
        << NumberText(LeadingNumber(item.limits->upper)) << "\n";
}

// The build list as the build window would hold it; false (after saying
// why) for an item the window would not offer.
bool FillBuildList(AppState& state, const BuildRequest& request, std::ostream& err) {
    for (const CliItem& item : request.items) {
        // Items are handled in order, and the first bad one stops the whole build with the list
        // partly filled.
        const MacroEntry* entry = LastEntryNamed(state.library, item.name);
        if (!entry) {
            err << "quorvel-cli: no library entry is named \"" << item.name << "\"\n";
            return false;
        }
        if (request.kind == SdlKind::Scenery && ToUpper(entry->section) == "AIRCRAFT") {
            err << "quorvel-cli: \"" << item.name << "\" is an aircraft macro and cannot go into a scenery SDL\n";
            return false;
        }
        if (item.limits) SayHowLimitsAreRead(item, *entry, request.kind, err);
        state.buildList.items.push_back({item.name, item.whenFalse ? "(FALSE)" : "(TRUE)"});
        // Limits given with --limits replace the entry's offered ones; an item with neither gets
        // no limits.
        const auto limits = item.limits ? item.limits : OfferedLimits(request.kind, *entry);
        // The window keeps no limits while its upper box reads "N/A".
        if (limits && limits->upper != "N/A") state.buildList.limits.push_back(*limits);
    }
    return true;
}

// The settings of quorvel.ini, read without ever writing it.
bool ApplySettings(AppState& state, const BuildRequest& request, std::ostream& err) {
    // The file is read in every case, but its status stops the build only while sending or
    // registering is still wanted.
    const SettingsFileRead read = ReadSettingsFile(state);
    const bool needed = !request.noSend || !request.noRegister;
    if (read.status == SettingsFileStatus::Unreadable && needed) {
        err << kPrefix << FailureLine(SettingsFilePath(state), read.failure)
            << ", so the FSDS path is not known. It is left as it is; build with --no-send --no-register to keep "
               "the SDL in the program folder.\n";
        return false;
    }
    // Unreadable is handled first so that its cause is shown; any other status short of Complete
    // gets the missing-or-incomplete line.
    if (read.status != SettingsFileStatus::Complete && needed) {
        err << kPrefix << state.FileInProgramFolder(kSettingsFile).string()
            << " is missing or incomplete, so the FSDS path is not known. Start quorvel once to set it, or build "
               "with --no-send --no-register.\n";
        return false;
    }
    // The options take effect by overriding the loaded settings with "NO", the value that
    // DeliveryFileOf treats as off.
    if (request.noSend) state.settings.sendToSdlFolder = "NO";
    if (request.noRegister) state.settings.addToVarPresets = "NO";
    return true;
}

// Where the SDL went; a failure's message names its own file.
std::string DeliveryFileOf(const AppState& state, const std::string& sdlName, const Message& message,
                           bool failedBefore) {
    // Only the completion message is given the delivered path; any other message falls back to a
    // program-folder file it mentions.
    if (message.title != "SDL generation complete") return ProgramFileOf(message, state.programFolder);
    const bool sending = state.settings.sendToSdlFolder != "NO";
    // The registration part is added only when no earlier message was a warning or an error.
    const bool registered = state.settings.addToVarPresets != "NO" && !failedBefore;
    const fs::path fsds = state.settings.fsdsPath;
    // A sent SDL lies in the SDLMacros folder under fsdsPath; otherwise it stays in the program
    // folder.
    const fs::path written = sending ? fsds / "SDLMacros" / sdlName : state.FileInProgramFolder(sdlName);
    return "written to " + written.string() +
           (registered ? ", registered in " + (fsds / "VarPresets.cfg").string() : std::string());
}

int RunBuild(const BuildRequest& request, std::ostream& out, std::ostream& err) {
    // For example, an aircraft build named "jet" gives "AIR_jet.sdl", since ".sdl" is appended
    // unless the name already ends in it.
    const std::string sdlName = std::string(SdlPrefix(request.kind)) + "_" + CompleteSdlFileName(request.fileName);
    // The namer reads the state through built, which is set as soon as state exists; the state
    // itself needs messages first, hence the pointer.
    const AppState* built = nullptr;
    ConsoleMessages messages(out, err, [&](const Message& message, bool failedBefore) {
        return DeliveryFileOf(*built, sdlName, message, failedBefore);
    });
    AppState state(messages);
    built = &state;
    std::vector<std::string> names;
    for (const CliItem& item : request.items) names.push_back(item.name);
    LoadMacroLibraryEntriesNamed(state, names);
    if (!ApplySettings(state, request, err)) return kCliFailure;
    // This is checked before the names are looked up, so 76 items fail here even when some names
    // are unknown.
    if (request.items.size() > kMaxBuildItems) {
        err << kPrefix << "You have reached your maximun of 75 macros, I really think thats enough !\n";
        return kCliFailure;
    }
    if (!FillBuildList(state, request, err)) return kCliFailure;
    // This is reached only with no items, because each item either fails FillBuildList or adds
    // exactly one list item.
    if (state.buildList.items.empty()) {
        messages.Show({"You must have at least one macro in the ready box", "Compile Error", MessageIcon::Error});
        return kCliFailure;
    }
    // An empty file name is caught after the items, so item errors are reported first.
    if (request.fileName.empty()) {
        messages.Show({"You must have a filename for the SDL", "Filename Error", MessageIcon::Error});
        return kCliFailure;
    }
    // The result is judged by the messages alone: any warning or error shown during assembly or
    // delivery makes the exit status a failure.
    AssembleSdl(state, request.kind, CompleteSdlFileName(request.fileName));
    return messages.failed() ? kCliFailure : kCliSuccess;
}

// How a build reads a word field, when that is not what the field says.
std::optional<std::string> HexFieldReading(const std::string& text) {
    // A FatalError from ParseHexWord means the text is not hexadecimal. A text of more than four
    // non-blank characters still parses, but only its first four digits count, and the warning
    // shows the word it gave.
    try {
        const WordBytes word = ParseHexWord(text);
        if (TrimBlanks(text).size() <= 4) return std::nullopt;
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", word.value());
        return std::string("is read as ") + hex + " (only its first four digits count)";
    } catch (const FatalError&) {
        return "is not hexadecimal: a build with it ends the program";
    }
}

// How a build reads a range limit, when that is not what the field says.
std::optional<std::string> LimitFieldReading(const std::string& text) {
    // Order matters: a text that is no plain number reports its leading number even when that is
    // out of range; only plain numbers beyond ±32767 report the clamped word.
    const double read = LeadingNumber(text);
    double word = read;
    ClampToWord(word);
    if (!IsPlainNumberText(text)) return "is read as " + NumberText(read);
    if (read > 32767 || read < -32767) return "is clamped to " + NumberText(word);
    return std::nullopt;
}

// How a build reads a timer value, when that is not what the field says.
std::optional<std::string> TimerFieldReading(const std::string& text) {
    if (!IsPlainNumberText(text)) return "is not a number: a build refuses it";
    // The value is rounded to the nearest integer first. 0..65535 fits a word unchanged; anything
    // else is reported with the word that WordOfNumber makes of it.
    const double value = std::nearbyint(LeadingNumber(text));
    if (value >= 0 && value <= 65535) return std::nullopt;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", WordOfNumber(value).value());
    return std::string("becomes the word ") + hex;
}

// The warnings about the fields of an entry that a build does not read as written.
std::vector<std::string> FieldWarnings(const MacroEntry& entry) {
    // text refers to a field of entry, so the readings must not outlive the entry.
    struct Reading {
        const char* field;
        const std::string& text;
        std::optional<std::string> how;
    };
    const std::string type = ToUpper(entry.macroType);
    std::vector<Reading> readings;
    // The section is tested before the type, so a timer's fields are judged as timer values
    // whatever its macro type. Types not listed get no warnings.
    if (ToUpper(entry.section) == "TIMERS") {
        readings.push_back({"value1", entry.value1, TimerFieldReading(entry.value1)});
        readings.push_back({"value2", entry.value2, TimerFieldReading(entry.value2)});
    } else if (type == "RANGE" || type == "SPECIALR") {
        readings.push_back({"variable", entry.variable, HexFieldReading(entry.variable)});
        readings.push_back({"value1", entry.value1, LimitFieldReading(entry.value1)});
        readings.push_back({"value2", entry.value2, LimitFieldReading(entry.value2)});
    } else if (type == "AND" || type == "SPECIALA") {
        readings.push_back({"variable", entry.variable, HexFieldReading(entry.variable)});
        readings.push_back({"value1", entry.value1, HexFieldReading(entry.value1)});
    }
    std::vector<std::string> warnings;
    for (const Reading& reading : readings) {
        if (!reading.how) continue;
        std::string warning = "\"";
        warning.append(entry.name).append("\": ").append(reading.field).append(" \"").append(reading.text);
        // Each warning reads "NAME": FIELD "TEXT" followed by how the build reads it.
        warnings.push_back(warning.append("\" ").append(*reading.how));
    }
    return warnings;
}

int RunList(std::ostream& out, std::ostream& err) {
    // EnterFolder has already run, so the current folder is the program folder, and the file paths
    // in messages are built from it.
    const fs::path folder = fs::current_path();
    ConsoleMessages messages(
        out, err, [&](const Message& message, bool /*failedBefore*/) { return ProgramFileOf(message, folder); });
    AppState state(messages);
    LoadMacroLibrary(state);
    int status = kCliSuccess;
    // Every entry is printed, with or without warnings; a warning only turns the exit status into
    // a failure.
    for (const auto& e : state.library.entries) {
        out << e.section << '\t' << e.name << '\t' << e.variable << '\t' << e.macroType << '\t' << e.value1 << '\t'
            << e.value2 << '\n';
        for (const std::string& warning : FieldWarnings(e)) {
            err << kPrefix << warning << "\n";
            status = kCliFailure;
        }
    }
    return status;
}

int RunDisasm(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    FileFailure failure;
    const auto bytes = ReadWholeFile(file, &failure);
    if (!bytes) {
        err << kPrefix << "cannot read " << FailureLine(file, failure) << "\n";
        return kCliFailure;
    }
    // An empty file is refused here rather than listed as zero instructions.
    if (bytes->empty()) {
        err << kPrefix << file.string() << " is empty: it holds no SDL code\n";
        return kCliFailure;
    }
    // WriteListing returns the number of structure errors it found; the listing is printed in full
    // before any error fails the run.
    const std::size_t errors = WriteListing(*bytes, out);
    if (errors == 0) return kCliSuccess;
    err << kPrefix << "structure check of " << file.string() << " failed with " << errors << " error(s)\n";
    return kCliFailure;
}

bool HoldsLibrary(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / kLibraryFileName, error);
}

// The folder the quorvel command works in; empty without XDG_DATA_HOME and HOME.
fs::path UserProgramFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG_DATA_HOME path is made absolute, and an empty value counts as unset, as with HOME.
    if (dataHome && *dataHome) return fs::absolute(fs::path(dataHome) / "quorvel");
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "quorvel";
    return {};
}

// --dir; else the user's program folder, unless only the current folder holds a library.
fs::path ProgramFolderFor(const std::optional<std::string>& folder) {
    if (folder) return fs::absolute(*folder);
    fs::path user = UserProgramFolder();
    fs::path here = fs::current_path();
    // The current folder is used when no user folder can be named, or when only the current folder
    // holds the library. A user folder holding neither still wins.
    if (user.empty() || (!HoldsLibrary(user) && HoldsLibrary(here))) return here;
    return user;
}

// The library load takes the current folder as the program folder.
bool EnterFolder(const std::optional<std::string>& folder, std::ostream& err) {
    const fs::path chosen = ProgramFolderFor(folder);
    std::error_code error;
    // The error_code overload reports failure instead of throwing, for example when the folder
    // does not exist yet.
    fs::current_path(chosen, error);
    if (!error) return true;
    err << kPrefix << "cannot enter the folder " << chosen.string() << ": " << error.message()
        << (folder ? "" : " (start quorvel once to create it, or name the folder with --dir)") << "\n";
    return false;
}

int Dispatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> folder;
    std::size_t at = 0;
    // --help and --version count here only as the first argument; --help after --dir is handled
    // further down, --version is not.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << kPatchHelp << kRunHelp;
        return kCliSuccess;
    }
    if (!args.empty() && args[0] == "--version") {
        out << "quorvel-cli " << QUORVEL_VERSION << "\n";
        return kCliSuccess;
    }
    // at is still 0, so --dir is recognised only as the first argument.
    if (at < args.size() && args[at] == "--dir") {
        if (at + 1 >= args.size()) throw UsageError{"--dir needs a folder"};
        folder = args[at + 1];
        at += 2;
    }
    if (at >= args.size()) throw UsageError{"no command given"};
    const std::string& command = args[at];
    if (command == "--help" || command == "-h") {
        out << kUsage << kPatchHelp << kRunHelp;
        return kCliSuccess;
    }
    if (command == "list") {
        if (args.size() != at + 1) throw UsageError{"list takes no arguments"};
        // The argument checks come before EnterFolder, so usage errors are reported even when the
        // folder cannot be entered.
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
        // disasm enters no folder: the path is made absolute against the current folder, and a
        // --dir given before it has no effect.
        return RunDisasm(std::filesystem::absolute(args[at + 1]), out, err);
    }
    if (command == "run")
        return RunSdlCommand({args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end()}, out, err);
    throw UsageError{"unknown command \"" + command + "\""};
}

}  // namespace

namespace {

// What did not reach standard output did not happen.
int CheckedOutput(int status, std::ostream& out, std::ostream& err) {
    // Flushing first makes buffered write failures show in the stream state. A failed write turns
    // success into failure but keeps any other status.
    out.flush();
    if (out) return status;
    err << kPrefix << "cannot write to standard output\n";
    return status == kCliSuccess ? kCliFailure : status;
}

int RunCliUnchecked(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return Dispatch(args, out, err);
    } catch (const UsageError& usage) {
        err << "quorvel-cli: " << usage.text << "\n"
            << "Try 'quorvel-cli --help'.\n";
        return kCliUsageError;
    } catch (const FatalError& fatal) {
        std::error_code error;
        // The error_code overload avoids a second exception inside the handler; on failure it
        // yields an empty path, and then no file is named.
        err << Line(fatal.message(), ProgramFileOf(fatal.message(), fs::current_path(error))) << "\n";
        return kCliFailure;
    } catch (const std::exception& failure) {
        err << "quorvel-cli: " << failure.what() << "\n";
        return kCliFailure;
    }
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return CheckedOutput(RunCliUnchecked(args, out, err), out, err);
}

// Checks only that the build arguments parse, starting at index 0 with the kind; nothing is loaded
// or built.
bool ParseCliBuildArguments(const std::vector<std::string>& args) {
    try {
        ParseBuild(args, 0);
        return true;
    } catch (const UsageError&) {
        return false;
    }
}

}  // namespace quorvel

#include "cli/build_command.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <variant>

#include "core/app_state.h"
#include "core/encodings.h"
#include "core/library_edit.h"
#include "core/macro_library.h"
#include "core/settings.h"
#include "sdl/assembler.h"
#include "sdl/list_file.h"
#include "sdl/sdl_file_name.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxBuildItems = 75;
constexpr const char* kSettingsFile = "quorvel.ini";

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
    std::optional<fs::path> listFile;  // absolute: the program folder becomes the current one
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
        } else if (arg == "--from") {
            if (i + 1 >= args.size() || args[i + 1].empty()) throw UsageError{"--from needs a list file"};
            request.listFile = fs::absolute(args[++i]);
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
    if (request.listFile && !request.items.empty()) throw UsageError{"give items or --from LISTFILE, not both"};
    return request;
}

// The limits the build window offers for an entry when it is selected.
std::optional<LimitRecord> OfferedLimits(SdlKind kind, const MacroEntry& entry) {
    const std::string type = ToUpper(entry.macroType);
    const bool offered = type == "RANGE" || (kind == SdlKind::Aircraft && type == "SPECIALR");
    if (!offered) return std::nullopt;
    return LimitRecord{entry.name, entry.value1, entry.value2};
}

// Blanks, an optional sign, digits with at most one ".": nothing else.
bool IsPlainNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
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

// A range limit is read as its leading number, as the build windows read it;
// a text that is not a number is built all the same, and the user is told.
void SayHowLimitsAreRead(const CliItem& item, const MacroEntry& entry, SdlKind kind, std::ostream& err) {
    const std::string type = ToUpper(entry.macroType);
    const bool range =
        ToUpper(entry.section) != "TIMERS" && (type == "RANGE" || (kind == SdlKind::Aircraft && type == "SPECIALR"));
    if (!range || (IsPlainNumber(item.limits->lower) && IsPlainNumber(item.limits->upper))) return;
    err << kCliPrefix << "--limits \"" << item.limits->lower << "\" \"" << item.limits->upper << "\" of \"" << item.name
        << "\" read as " << NumberText(LeadingNumber(item.limits->lower)) << " "
        << NumberText(LeadingNumber(item.limits->upper)) << "\n";
}

// The build list as the build window would hold it; false (after saying
// why) for an item the window would not offer.
bool FillBuildList(AppState& state, const BuildRequest& request, std::ostream& err) {
    for (const CliItem& item : request.items) {
        const MacroEntry* entry = state.library.FindLast(item.name);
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
        const auto limits = item.limits ? item.limits : OfferedLimits(request.kind, *entry);
        // The window keeps no limits while its upper box reads "N/A".
        if (limits && limits->upper != "N/A") state.buildList.limits.push_back(*limits);
    }
    return true;
}

bool ApplySettings(AppState& state, const BuildRequest& request, std::ostream& err) {
    const SettingsFileRead read = ReadSettingsFile(state);
    const bool needed = !request.noSend || !request.noRegister;
    if (read.status == SettingsFileStatus::Unreadable && needed) {
        err << kCliPrefix << FailureLine(SettingsFilePath(state), read.failure)
            << ", so the FSDS path is not known. It is left as it is; build with --no-send --no-register to keep "
               "the SDL in the program folder.\n";
        return false;
    }
    if (read.status != SettingsFileStatus::Complete && needed) {
        err << kCliPrefix << state.FileInProgramFolder(kSettingsFile).string()
            << " is missing or incomplete, so the FSDS path is not known. Start quorvel once to set it, or build "
               "with --no-send --no-register.\n";
        return false;
    }
    if (request.noSend) state.settings.sendToSdlFolder = "NO";
    if (request.noRegister) state.settings.addToVarPresets = "NO";
    return true;
}

// Where the SDL went; a failure's message names its own file.
std::string DeliveryFileOf(const AppState& state, const std::string& sdlName, const Message& message,
                           bool failedBefore) {
    if (message.title != "SDL generation complete") return ProgramFileOf(message, state.programFolder);
    const bool sending = state.settings.sendToSdlFolder != "NO";
    const bool registered = state.settings.addToVarPresets != "NO" && !failedBefore;
    const fs::path fsds = state.settings.fsdsPath;
    const fs::path written = sending ? fsds / "SDLMacros" / sdlName : state.FileInProgramFolder(sdlName);
    return "written to " + written.string() +
           (registered ? ", registered in " + (fsds / "VarPresets.cfg").string() : std::string());
}

int RunBuild(const BuildRequest& request, std::ostream& out, std::ostream& err) {
    const std::string sdlName = std::string(SdlPrefix(request.kind)) + "_" + CompleteSdlFileName(request.fileName);
    const AppState* built = nullptr;
    ConsoleMessages messages(out, err, [&](const Message& message, bool failedBefore) {
        return DeliveryFileOf(*built, sdlName, message, failedBefore);
    });
    AppState state(messages);
    built = &state;
    if (request.listFile) {
        LoadMacroLibrary(state);  // the list's names are not known yet
    } else {
        std::vector<std::string> names;
        for (const CliItem& item : request.items) names.push_back(item.name);
        LoadMacroLibraryEntriesNamed(state, names);
    }
    if (!ApplySettings(state, request, err)) return kCliFailure;
    if (request.items.size() > kMaxBuildItems) {
        err << kCliPrefix << "You have reached your maximun of 75 macros, I really think thats enough !\n";
        return kCliFailure;
    }
    if (request.listFile) {
        auto list = ReadListFile(*request.listFile, request.kind, state.library);
        if (const auto* problem = std::get_if<Message>(&list)) {
            err << kCliPrefix << problem->text << "\n";
            return kCliFailure;
        }
        state.buildList = std::get<BuildList>(std::move(list));
    } else if (!FillBuildList(state, request, err)) {
        return kCliFailure;
    }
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

}  // namespace

int BuildCommand(const CommandArgs& command, std::ostream& out, std::ostream& err) {
    const BuildRequest request = ParseBuild(command.args, 0);
    return EnterProgramFolder(command.folder, err) ? RunBuild(request, out, err) : kCliFailure;
}

bool ParseCliBuildArguments(const std::vector<std::string>& args) {
    try {
        ParseBuild(args, 0);
        return true;
    } catch (const UsageError&) {
        return false;
    }
}

}  // namespace quorvel

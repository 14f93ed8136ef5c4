/*
 * Runs "quorvel-cli build". ParseBuild turns the arguments into a CliBuildRequest and throws
 * UsageError on bad usage. RunBuild then checks typed limits, reads any list file, reads motion
 * records ahead and loads only the library entries that are named. When the SDL may leave the
 * program folder it reads the settings; it then turns the items into a BuildList and hands it to
 * BuildSdlFile. Report maps the outcome to console lines and an exit status.
 * ParseCliBuildArguments runs the parser alone and reports only whether the arguments parse.
 */
#include "cli/build_command.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <variant>

#include "core/app_state.h"
#include "core/macro_library.h"
#include "core/platform_files.h"
#include "core/settings.h"
#include "sdl/build/build_items.h"
#include "sdl/build/build_service.h"
#include "sdl/build/list_file.h"
#include "sdl/code/assembler.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// The parsed command line; RunBuild reads everything it needs from here.
struct CliBuildRequest {
    SdlKind kind = SdlKind::Aircraft;
    std::string fileName;
    bool noSend = false;
    bool noRegister = false;
    std::vector<ListItem> items;  // as a list file gives them, without their lines
    // Set by --from; ParseBuild refuses a request that has both this and typed items.
    std::optional<fs::path> listFile;
};

// args[at] is the kind and args[at + 1] the file name. For ["aircraft", "X", "A", "--false", "B",
// "--limits", "1", "5"] the result holds A with whenFalse set and B with limits 1 to 5.
CliBuildRequest ParseBuild(const std::vector<std::string>& args, std::size_t at) {
    if (args.size() < at + 2) throw UsageError{"build needs a kind (aircraft or scenery) and a file name"};
    CliBuildRequest request;
    if (args[at] == "scenery") {
        request.kind = SdlKind::Scenery;
    } else if (args[at] != "aircraft") {
        throw UsageError{"unknown SDL kind \"" + args[at] + "\": use aircraft or scenery"};
    }
    request.fileName = args[at + 1];
    // The reserve is an upper bound, since options also take up arguments.
    request.items.reserve(args.size() - at - 2);
    for (std::size_t i = at + 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--no-send") {
            request.noSend = true;
        } else if (arg == "--no-register") {
            request.noRegister = true;
        } else if (arg == "--from") {
            if (i + 1 >= args.size() || args[i + 1].empty()) throw UsageError{"--from needs a list file"};
            // Made absolute at parse time, so a relative path is resolved against the current
            // folder.
            request.listFile = fs::absolute(args[++i]);
        } else if (arg == "--false" || arg == "--limits") {
            // --false and --limits change the item typed just before them, so neither can come
            // first.
            if (request.items.empty()) throw UsageError{arg + " must follow an item"};
            if (arg == "--false") {
                request.items.back().whenFalse = true;
                continue;
            }
            // Two more arguments are needed, at i + 1 and i + 2; i then skips past them.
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

// A limit typed on the command line that is no number builds nothing.
bool LimitsAreNumbers(const CliBuildRequest& request, std::ostream& err) {
    // Runs before the library or settings are read, so a bad typed limit fails without touching
    // any file.
    for (const ListItem& item : request.items) {
        if (!item.limits) continue;
        if (const auto box = LimitThatIsNoNumber(*item.limits)) {
            err << kCliPrefix << "--limits of \"" << item.name << "\": the " << LimitName(*box) << " limit \""
                << TextOf(*item.limits, *box) << "\" is not a number\n";
            return false;
        }
    }
    return true;
}

// The build list as the build window would hold it; nothing (after saying
// why) for an item the window would not offer.
std::optional<BuildList> ItemsAsBuildList(const MacroLibrary& library, const CliBuildRequest& request,
                                          std::ostream& err) {
    // The result holds either a BuildList or an ItemRefusal whose item field indexes
    // request.items.
    auto list = BuildListOfItems(request.items, request.kind, library);
    const auto* refusal = std::get_if<ItemRefusal>(&list);
    if (!refusal) return std::get<BuildList>(std::move(list));
    const ListItem& item = request.items[refusal->item];
    err << kCliPrefix;
    switch (refusal->why) {
        case ItemRefusal::Why::NoEntry: err << "no library entry is named \"" << EchoedName(item.name) << "\""; break;
        case ItemRefusal::Why::NotOffered:
            err << "\"" << item.name << "\" is an aircraft macro and cannot go into a scenery SDL";
            break;
        case ItemRefusal::Why::Limits:
            // The "--limits of" prefix appears only when the refused limits were typed, not taken
            // from the entry.
            err << (item.limits ? "--limits of " : "") << "\"" << item.name << "\": " << refusal->limitFault;
            break;
    }
    err << "\n";
    return std::nullopt;
}

// The list file's items, read before the library so that only the entries
// they name are loaded; a problem with the file is said after the library and
// the settings were read, where the build reaches it.
using ListFileItems = Result<std::vector<ListItem>>;

std::optional<BuildList> ListFileAsBuildList(const MacroLibrary& library, const CliBuildRequest& request,
                                             const ListFileItems& items, std::ostream& err) {
    // A failed list-file read is passed on as a failed BuildList, so both failures reach the same
    // console line.
    auto list = items ? BuildListOf(*items, request.kind, library) : Result<BuildList>(items.failure());
    if (!list) {
        err << ConsoleLineOf(*request.listFile, list.failure()) << "\n";
        return std::nullopt;
    }
    return std::move(*list);
}

// The settings from quorvel.ini when the build goes to FSDS; the defaults when it stays at home.
std::optional<Settings> SettingsFor(AppState& state, const CliBuildRequest& request, std::ostream& err) {
    // With both flags nothing goes to FSDS, so quorvel.ini is not read and defaults stand in; the
    // send and register flags in the request then stay false anyway.
    if (request.noSend && request.noRegister) return Settings{};
    const SettingsFileRead read = ReadSettingsFile(state);
    if (read.status == SettingsFileStatus::Unreadable) {
        err << kCliPrefix << FailureLine(read.failure)
            << ", so the FSDS path is not known. It is left as it is; build with --no-send --no-register to keep "
               "the SDL in the program folder.\n";
        return std::nullopt;
    }
    // Any status other than Complete, such as missing or partial, is refused here.
    if (read.status != SettingsFileStatus::Complete) {
        err << kCliPrefix << platform::TextOfPath(SettingsFilePath(state))
            << " is missing or incomplete, so the FSDS path is not known. Start quorvel once to set it, or build "
               "with --no-send --no-register.\n";
        return std::nullopt;
    }
    return state.settings;
}

// The outcome in the console's words: each message on its lines, a success
// with where the SDL went.
int Report(const BuildOutcome& outcome, std::ostream& out, std::ostream& err) {
    // Warnings go to err with an empty file part.
    for (const Message& warning : outcome.warnings) err << CliLine(warning, "") << "\n";
    if (const auto& failure = outcome.failure) {
        err << CliLine(failure->message, platform::TextOfPath(failure->cause.file)) << "\n";
        return kCliFailure;
    }
    // Prefers the delivered file, then the kept file, then an empty path.
    const fs::path written = outcome.deliveredFile ? *outcome.deliveredFile : outcome.keptFile.value_or(fs::path());
    std::string where = "written to " + platform::TextOfPath(written);
    // The registration is mentioned only when there were no warnings.
    if (outcome.registeredIn && outcome.warnings.empty())
        where += ", registered in " + platform::TextOfPath(*outcome.registeredIn);
    out << CliLine({"Your new SDL has been generated and is now ready !", "", MessageIcon::Information}, where) << "\n";
    // A warning turns the exit status into a failure even though the SDL was written.
    return outcome.warnings.empty() ? kCliSuccess : kCliFailure;
}

int RunBuild(const fs::path& programFolder, const CliBuildRequest& request, std::ostream& out, std::ostream& err) {
    if (!LimitsAreNumbers(request, err)) return kCliFailure;
    ConsoleMessages messages(out, err, programFolder);
    AppState state(messages);
    state.programFolder = programFolder;
    // Starts as the typed items; a list file replaces them with its own read result.
    ListFileItems listItems = request.items;
    if (request.listFile) listItems = ReadListItems(*request.listFile, request.kind);
    std::vector<std::string> names;
    // When the list file could not be read, names stays empty; the failure is reported later by
    // ListFileAsBuildList.
    if (listItems) {
        for (const ListItem& item : *listItems) names.push_back(item.name);
    }
    // An aircraft's animation records are read from motions.dat while the library is read.
    MotionFileSource motions(programFolder);
    // Only aircraft SDLs take animation records, so scenery builds skip the read-ahead.
    if (request.kind == SdlKind::Aircraft) motions.ReadAheadRecordsOf(names);
    LoadMacroLibraryEntriesNamed(state, names);
    const auto settings = SettingsFor(state, request, err);
    if (!settings) return kCliFailure;
    // Counts the typed items against kBuildListCapacity.
    if (request.items.size() > kBuildListCapacity) {
        err << CliLine(LimitReachedMessage(), "") << "\n";
        return kCliFailure;
    }
    auto list = request.listFile ? ListFileAsBuildList(state.library, request, listItems, err)
                                 : ItemsAsBuildList(state.library, request, err);
    if (!list) return kCliFailure;
    // Sending or registering needs both the flag to be absent and the setting to be on.
    const BuildRequest build{request.kind, request.fileName, std::move(*list),
                             !request.noSend && IsOn(settings->sendToSdlFolder),
                             !request.noRegister && IsOn(settings->addToVarPresets)};
    const int status =
        Report(BuildSdlFile({programFolder, settings->fsdsPath}, state.library, build, motions), out, err);
    // Any error that went through the console messages during the run makes the exit a failure,
    // whatever Report returned.
    return messages.failed() ? kCliFailure : status;
}

}  // namespace

// Parsing comes before the program folder is looked up, so a usage error is thrown before any
// folder is checked.
int BuildCommand(const CommandArgs& command, std::ostream& out, std::ostream& err) {
    const CliBuildRequest request = ParseBuild(command.args, 0);
    const auto folder = ProgramFolder(command.folder, err);
    return folder ? RunBuild(*folder, request, out, err) : kCliFailure;
}

// Only UsageError is caught here; any other exception reaches the caller.
bool ParseCliBuildArguments(const std::vector<std::string>& args) {
    try {
        ParseBuild(args, 0);
        return true;
    } catch (const UsageError&) {
        return false;
    }
}

}  // namespace quorvel

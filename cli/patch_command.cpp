/*
 * Runs the patch command, which rewrites words in a model file as the Modify Model windows do.
 * ParsePatchArguments turns the arguments into a PatchRequest, using small tables that map exact
 * argument text to enum values. RunPatchCommand then looks up the special macro's variable when
 * needed and takes the model file from --model or the settings file. It runs the patcher and
 * prints its report. PatchCommand throws UsageError for bad arguments and maps the result to an
 * exit code.
 */
#include "cli/patch_command.h"

#include <algorithm>
#include <utility>

#include "core/app_state.h"
#include "core/macro_library.h"
#include "core/platform_files.h"
#include "core/settings.h"
#include "model/patcher_forms.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Text is compared exactly, so "Rudder" or "90deg" match nothing.
template <typename Value>
struct Choice {
    std::string_view text;
    Value value;
};

constexpr Choice<TravelSurface> kSurfaces[] = {
    {"rudder", TravelSurface::Rudder}, {"elevator", TravelSurface::Elevator}, {"ailerons", TravelSurface::Ailerons},
    {"flaps", TravelSurface::Flaps},   {"spoilers", TravelSurface::Spoilers}, {"gear", TravelSurface::LandingGear},
    {"props", TravelSurface::Props},
};
constexpr Choice<Travel> kTravels[] = {
    {"90", Travel::Degrees90}, {"45", Travel::Degrees45}, {"22", Travel::Degrees22}, {"11", Travel::Degrees11}};
constexpr Choice<PropSpeed> kSpeeds[] = {
    {"1/4", PropSpeed::Quarter}, {"1/2", PropSpeed::Half}, {"1", PropSpeed::Normal}, {"2", PropSpeed::Twice}};

// Linear scan; the first entry whose text equals the argument wins, and no match gives nullopt.
template <typename Value, std::size_t N>
std::optional<Value> Chosen(const Choice<Value> (&choices)[N], std::string_view text) {
    for (const auto& choice : choices) {
        if (choice.text == text) return choice.value;
    }
    return std::nullopt;
}

// A result with no request, carrying only the usage message.
ParsedPatchRequest Usage(std::string text) { return {std::nullopt, std::move(text)}; }

// The options after the subject: --model for both kinds, --travel and --speed for travel.
std::string ParseOptions(const std::vector<std::string>& args, std::size_t at, PatchRequest& request) {
    // Steps by two because every option takes a value; a stray value where an option is expected
    // is reported as an unknown argument. A repeated option keeps its last value.
    for (std::size_t i = at; i < args.size(); i += 2) {
        const std::string& option = args[i];
        const bool travelOption = option == "--travel" || option == "--speed";
        // For special, any option but --model is refused; --travel and --speed pass only for
        // travel.
        if (option != "--model" && !(travelOption && request.kind == PatchRequest::Kind::Travel)) {
            return "unknown argument " + option + " for patch " +
                   (request.kind == PatchRequest::Kind::Special ? "special" : "travel");
        }
        // The surface is checked before the value, so "--speed" without a value on rudder reports
        // the props rule, not the missing value.
        const bool props = request.surface == TravelSurface::Props;
        if (option == "--speed" && !props) return "--speed is for props only: their travel does not change";
        if (option == "--travel" && props) return "--travel is not for props: use --speed";
        if (i + 1 >= args.size()) return option + " needs a value";
        const std::string& value = args[i + 1];
        if (option == "--model") {
            if (value.empty()) return "--model needs a file";
            // Resolved against the current folder now, at parse time.
            request.model = fs::absolute(value);
        } else if (option == "--travel") {
            const auto travel = Chosen(kTravels, value);
            if (!travel) return "unknown travel \"" + value + "\": use 90, 45, 22 or 11";
            request.travel = *travel;
        } else {
            const auto speed = Chosen(kSpeeds, value);
            if (!speed) return "unknown prop speed \"" + value + "\": use 1/4, 1/2, 1 or 2";
            request.propSpeed = *speed;
        }
    }
    return {};
}

// The model file the request names, else the model path of quorvel.ini.
std::optional<fs::path> ModelFile(const PatchRequest& request, AppState& state, std::ostream& err) {
    // A given --model skips the settings file entirely.
    if (request.model) return request.model;
    const SettingsFileRead read = ReadSettingsFile(state);
    if (read.status == SettingsFileStatus::Unreadable) {
        err << "quorvel-cli: " << FailureLine(read.failure)
            << ", so the model path is not known. It is left as it is; give --model FILE.\n";
        return std::nullopt;
    }
    // Anything but Complete, a missing file included, leaves the model path unknown; an unreadable
    // file was reported above with its own cause.
    if (read.status != SettingsFileStatus::Complete) {
        err << "quorvel-cli: " << platform::TextOfPath(SettingsFilePath(state))
            << " is missing or incomplete, so the model path is not known. Set it in quorvel with \"Set Model "
               "Path\", or give --model FILE.\n";
        return std::nullopt;
    }
    return platform::PathOfText(state.settings.modelPath);
}

// The variable of the special macro the window would offer under that name.
std::optional<std::string> SpecialVariable(const PatchRequest& request, const AppState& state, std::ostream& err) {
    // EntryShown is dereferenced only after the name is found among the names the window offers.
    const std::vector<std::string> names = SpecialMacroNames(state.library);
    if (std::find(names.begin(), names.end(), request.macroName) == names.end()) {
        err << "quorvel-cli: no special macro is named \"" << request.macroName << "\"\n";
        return std::nullopt;
    }
    return state.library.EntryShown(request.macroName)->variable;
}

// The window's message, naming the model file it is about.
// Each line of the window's message, whose second line names the model file.
void PrintMessage(const Message& message, std::ostream& to) {
    std::string_view text = message.text;
    // Each cut prints the text before a newline; what follows the last newline is printed after
    // the loop, so "a\nb" gives two lines and "a\n" a final line of the prefix alone.
    for (auto cut = text.find('\n'); cut != std::string_view::npos; cut = text.find('\n')) {
        to << "quorvel-cli: " << text.substr(0, cut) << "\n";
        text.remove_prefix(cut + 1);
    }
    to << "quorvel-cli: " << text << "\n";
}

// Words written but not confirmed on disk are printed too: they are in the file.
PatchStatus Report(const PatchReport& report, std::ostream& out, std::ostream& err) {
    // Changes are printed before success is decided, so a refusal still lists words already
    // written.
    for (const WordChange& change : report.changes) out << DescribeChange(change) << "\n";
    if (!report.patched()) {
        PrintMessage(report.message, err);
        return PatchStatus::Refused;
    }
    PrintMessage(report.message, out);
    return PatchStatus::Patched;
}

// Discards library messages and answers no, so output holds only the report and this command's own
// errors.
class SilentMessages : public MessageSink {
public:
    void Show(const Message& /*message*/) override {}
    bool Ask(const Message& /*question*/) override { return false; }
};

}  // namespace

ParsedPatchRequest ParsePatchArguments(const std::vector<std::string>& args, std::size_t at) {
    // At least a kind and its subject must follow args[at]; with at 0 and args {"travel"}, 2 > 1
    // gives the usage message.
    if (at + 2 > args.size()) return Usage("patch needs special NAME or travel SURFACE");
    PatchRequest request;
    const std::string& kind = args[at];
    if (kind == "special") {
        request.kind = PatchRequest::Kind::Special;
        request.macroName = args[at + 1];
        if (request.macroName.empty()) return Usage("patch special needs a macro name");
    } else if (kind == "travel") {
        request.kind = PatchRequest::Kind::Travel;
        const auto surface = Chosen(kSurfaces, args[at + 1]);
        if (!surface) {
            return Usage("unknown surface \"" + args[at + 1] +
                         "\": use rudder, elevator, ailerons, flaps, spoilers, gear or props");
        }
        request.surface = *surface;
    } else {
        return Usage("unknown patch \"" + kind + "\": use special or travel");
    }
    // Options start right after the subject.
    std::string error = ParseOptions(args, at + 2, request);
    if (!error.empty()) return Usage(std::move(error));
    return {request, {}};
}

PatchStatus RunPatchCommand(const fs::path& programFolder, const PatchRequest& request, std::ostream& out,
                            std::ostream& err) {
    SilentMessages messages;
    AppState state(messages);
    state.programFolder = programFolder;
    std::optional<std::string> variable;
    if (request.kind == PatchRequest::Kind::Special) {
        // Only the special kind loads the library; travel never reads it.
        LoadMacroLibrary(state);
        variable = SpecialVariable(request, state, err);
        if (!variable) return PatchStatus::Refused;
    }
    // Settings start from defaults before ModelFile consults quorvel.ini.
    ResetSettingsToDefaults(state.settings);
    const auto model = ModelFile(request, state, err);
    if (!model) return PatchStatus::Refused;
    // variable is set only for the special kind, so travel requests fall through to PatchTravels.
    if (variable) return Report(PatchSpecialVariable(*model, *variable), out, err);
    return Report(PatchTravels(*model, request.surface, request.travel, request.propSpeed), out, err);
}

int PatchCommand(const CommandArgs& command, std::ostream& out, std::ostream& err) {
    const ParsedPatchRequest parsed = ParsePatchArguments(command.args, 0);
    if (!parsed.request) throw UsageError{parsed.usageError};
    const auto folder = ProgramFolder(command.folder, err);
    if (!folder) return kCliFailure;
    // Exit 0 only when the patcher reports the file patched.
    return RunPatchCommand(*folder, *parsed.request, out, err) == PatchStatus::Patched ? kCliSuccess : kCliFailure;
}

}  // namespace quorvel

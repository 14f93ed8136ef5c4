/*
 * Runs the import command: parses its arguments into an ImportRequest, loads the macro library
 * from the program folder, reads the SDL back into build entries and prints them as a list file on
 * out. Library messages go to err through ErrorStreamMessages, so out holds only the list.
 */
#include "cli/import_command.h"

#include "cli/command.h"
#include "core/app_state.h"
#include "core/macro_library.h"
#include "sdl/build/list_file.h"
#include "sdl/build/sdl_reader.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;

// Every message of the library load goes to standard error: standard output holds the list alone.
class ErrorStreamMessages : public MessageSink {
public:
    explicit ErrorStreamMessages(std::ostream& err) : err_(err) {}
    // Unlike ConsoleMessages, no file is named and warnings are not tracked, so a library warning
    // never changes the exit code.
    void Show(const Message& message) override { err_ << "quorvel-cli: " << message.text << "\n"; }
    bool Ask(const Message& question) override {
        Show(question);
        return false;
    }

private:
    std::ostream& err_;
};

}  // namespace

std::optional<SdlKind> SdlKindNamed(std::string_view name) {
    if (name == "aircraft") return SdlKind::Aircraft;
    if (name == "scenery") return SdlKind::Scenery;
    return std::nullopt;
}

std::variant<ImportRequest, std::string> ParseImportArguments(const std::vector<std::string>& args) {
    ImportRequest request;
    std::optional<std::string> file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--kind") {
            if (i + 1 >= args.size()) return std::string("--kind needs aircraft or scenery");
            // A second --kind replaces the first.
            request.kind = SdlKindNamed(args[++i]);
            if (!request.kind) return "unknown SDL kind \"" + args[i] + "\": use aircraft or scenery";
        } else if (args[i].starts_with("--")) {
            return "unknown option " + args[i];
        } else if (file) {
            return std::string("import takes one SDL file");
        } else {
            file = args[i];
        }
    }
    if (!file) return std::string("import needs an SDL file");
    std::error_code error;
    // Made absolute against the current folder at parse time; if that fails the path is kept as
    // typed.
    request.sdl = fs::absolute(*file, error);
    if (error) request.sdl = *file;
    return request;
}

int RunImport(const ImportRequest& request, const fs::path& programFolder, std::ostream& out, std::ostream& err) {
    ErrorStreamMessages messages(err);
    AppState state(messages);
    state.programFolder = programFolder;
    LoadMacroLibrary(state);
    // --kind overrides; otherwise KindOfSdlOrAircraft chooses from the file.
    const SdlKind kind = request.kind.value_or(KindOfSdlOrAircraft(request.sdl));
    MotionFileSource motions(state.programFolder);
    const auto read = ReadSdlFile(request.sdl, kind, state.library, motions);
    // On failure nothing has been written to out yet.
    if (!read) {
        err << "quorvel-cli: " << SdlReadMessage(read.failure()).text << "\n";
        return kCliFailure;
    }
    out << FormatListFile(*read, kind, state.library);
    return kCliSuccess;
}

int ImportCommand(const CommandArgs& command, std::ostream& out, std::ostream& err) {
    auto parsed = ParseImportArguments(command.args);
    if (auto* usage = std::get_if<std::string>(&parsed)) throw UsageError{*usage};
    const auto folder = ProgramFolder(command.folder, err);
    // std::get cannot throw here: a string alternative was already thrown as a UsageError.
    return folder ? RunImport(std::get<ImportRequest>(parsed), *folder, out, err) : kCliFailure;
}

}  // namespace quorvel

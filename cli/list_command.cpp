#include "cli/list_command.h"

#include <filesystem>

#include "core/app_state.h"
#include "core/macro_library.h"

namespace quorvel {

int ListCommand(const CommandArgs& command, std::ostream& out, std::ostream& err) {
    if (!command.args.empty()) throw UsageError{"list takes no arguments"};
    if (!EnterProgramFolder(command.folder, err)) return kCliFailure;
    const std::filesystem::path folder = std::filesystem::current_path();
    ConsoleMessages messages(
        out, err, [&](const Message& message, bool /*failedBefore*/) { return ProgramFileOf(message, folder); });
    AppState state(messages);
    LoadMacroLibrary(state);
    for (const auto& e : state.library.entries) {
        out << e.section << '\t' << e.name << '\t' << e.variable << '\t' << e.macroType << '\t' << e.value1 << '\t'
            << e.value2 << '\n';
    }
    return kCliSuccess;
}

}  // namespace quorvel

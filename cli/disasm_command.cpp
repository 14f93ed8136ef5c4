/*
 * Runs the disasm command: reads one SDL file whole, writes its listing to out and turns the
 * outcome into an exit code. Read failures, an empty file and structure errors are reported on
 * err.
 */
#include "cli/disasm_command.h"

#include <filesystem>

#include "core/text_file.h"
#include "sdl/code/disassembler.h"

namespace quorvel {

int DisasmCommand(const CommandArgs& command, std::ostream& out, std::ostream& err) {
    if (command.args.size() != 1 || command.args[0].empty()) throw UsageError{"disasm takes one file"};
    const std::filesystem::path file = std::filesystem::absolute(command.args[0]);
    const auto bytes = ReadWholeFile(file);
    if (!bytes) {
        err << kCliPrefix << "cannot read " << FailureLine(bytes.failure()) << "\n";
        return kCliFailure;
    }
    if (bytes->empty()) {
        err << kCliPrefix << platform::TextOfPath(file) << " is empty: it holds no SDL code\n";
        return kCliFailure;
    }
    // The listing goes to out even when the structure check then counts errors.
    const std::size_t errors = WriteListing(*bytes, out);
    if (errors == 0) return kCliSuccess;
    err << kCliPrefix << "structure check of " << platform::TextOfPath(file) << " failed with " << errors
        << " error(s)\n";
    return kCliFailure;
}

}  // namespace quorvel

// quorvel-cli's whole command line: the input is its arguments, separated by
// NUL bytes. Only commands that write nothing run (list, disasm, help, usage
// errors); the arguments of build and patch are parsed, never carried out.
#include <filesystem>
#include <sstream>

#include "cli/cli.h"
#include "cli/patch_command.h"
#include "fuzz/fuzz_support.h"

using namespace quorvel;

namespace {

// The command word, after an optional --dir FOLDER.
std::string_view CommandOf(const std::vector<std::string>& args) {
    const std::size_t at = !args.empty() && args[0] == "--dir" ? 2 : 0;
    return at < args.size() ? std::string_view(args[at]) : std::string_view();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::ProgramFolder();
    static const bool prepared = [&] {
        fuzz::WriteFile(folder / "quorvel.cfg", "[AIRCRAFT]\r\nGear Down:0BC8:Range:0:100\r\n[TIMERS]\r\n");
        fuzz::WriteFile(folder / "a.sdl", std::string("\x24\x00\x0C\x00\xC8\x0B\x00\x00\x64\x00\x22\x00", 12));
        return true;
    }();
    (void)prepared;
    const auto args = fuzz::Arguments(fuzz::AsText(data, size));
    for (std::size_t at = 0; at < args.size(); ++at) ParsePatchArguments(args, at);
    const std::string_view command = CommandOf(args);
    if (command == "build" || command == "patch" || command == "run") return 0;
    std::ostringstream out;
    std::ostringstream err;
    RunCli(args, out, err);
    // --dir enters a folder of its own: the next run starts here again.
    std::filesystem::current_path(folder);
    return 0;
}

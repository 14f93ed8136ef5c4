// quorvel-cli's whole command line: the input is its arguments, separated by
// NUL bytes. Only commands that write nothing run (list, disasm, help, usage
// errors); the arguments of build and patch are parsed, never carried out.
#include <filesystem>
#include <sstream>

#include "fuzz/fuzz_support.h"
#include "model/patch_command.h"
#include "sdl/cli.h"

using namespace quorvel;

namespace {

std::vector<std::string> Arguments(std::string_view text) {
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\0', start);
        args.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return args;
}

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
    const auto args = Arguments(fuzz::AsText(data, size));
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

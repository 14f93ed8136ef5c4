// quorvel-cli's argument parser: the input is the arguments of "build",
// separated by NUL bytes.
#include "cli/build_command.h"
#include "fuzz/fuzz_support.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    const std::string_view text = fuzz::AsText(data, size);
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\0', start);
        args.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    ParseCliBuildArguments(args);
    return 0;
}

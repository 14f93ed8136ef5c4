// quorvel-cli's argument parser: the input is the arguments of "build",
// separated by NUL bytes.
#include "cli/build_command.h"
#include "fuzz/fuzz_support.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ParseCliBuildArguments(fuzz::Arguments(fuzz::AsText(data, size)));
    return 0;
}

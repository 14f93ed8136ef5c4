// The SDL file-name check: a name that passes must stay one file inside its folder.
#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "sdl/fsds/sdl_file_name.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(fuzz::AsText(data, size));
    const std::string completed = CompleteSdlFileName(name);
    for (const std::string& candidate : {name, completed}) {
        if (!IsPlainSdlFileName(candidate)) continue;
        const std::filesystem::path joined = std::filesystem::path("SDLMacros") / ("AIR_" + candidate);
        if (joined.parent_path() != "SDLMacros" || candidate.find_first_of("/\\:") != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}

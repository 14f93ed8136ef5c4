// SDL files run: any bytes end in drawn, hidden or an error naming an offset
// inside the code, within the step bound, whatever the variables hold.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "sdl/sdl_run.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes are the value every variable the code reads holds.
    const auto value = static_cast<std::int16_t>(data[0] | data[1] << 8);
    const std::string_view bytes = fuzz::AsText(data + 2, size - 2);
    for (const SdlKind kind : {SdlKind::Aircraft, SdlKind::Scenery}) {
        VariableValues values;
        for (const VariableName variable : VariablesRead(bytes, kind)) values.Set(variable, value);
        const SdlRun run = RunTick(bytes, kind, values);
        if (run.steps.size() > kMaxRunSteps + 1) std::abort();
        if (!run.ok() && (*run.errorOffset > bytes.size() || run.drawn)) std::abort();
        if (FormatTrace(run).empty() || FormatMatrix(run.placement).empty()) std::abort();
    }
    return 0;
}

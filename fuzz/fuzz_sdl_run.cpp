// SDL files run: any bytes, and code made of the instruction table's own
// instructions, end in drawn, hidden or an error naming an offset inside the
// code, within the step bound, whatever the variables hold.
#include <cstdlib>

#include "fuzz/fuzz_bgl_code.h"
#include "fuzz/fuzz_support.h"
#include "sdl/code/sdl_run.h"

using namespace quorvel;

namespace {

void Check(std::string_view bytes, std::int16_t value) {
    for (const SdlKind kind : {SdlKind::Aircraft, SdlKind::Scenery}) {
        VariableValues values;
        for (const VariableName variable : VariablesRead(bytes, kind)) values.Set(variable, value);
        const SdlRun run = RunTick(bytes, kind, values);
        if (run.steps.size() > kMaxRunSteps + 1 || run.stepsTaken > kMaxRunSteps) std::abort();
        if (!run.ok() && (*run.errorOffset > bytes.size() || run.drawn)) std::abort();
        if (FormatTrace(run).empty() || FormatMatrix(run.placement).empty()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes are the value every variable the code reads holds.
    const auto value = static_cast<std::int16_t>(data[0] | data[1] << 8);
    const std::string code = fuzz::CodeFromTable(data + 2, size - 2);
    for (const std::string_view bytes : {fuzz::AsText(data + 2, size - 2), std::string_view(code)}) {
        Check(bytes, value);
    }
    return 0;
}

// The Degree Computer's input: the first byte picks the view, the lines the
// four coordinate boxes.
#include "app/degree.h"
#include "fuzz/fuzz_support.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    auto lines = fuzz::Lines(fuzz::AsText(data + 1, size - 1));
    lines.resize(4);
    DegreeForm form;
    form.view = static_cast<DegreeView>(data[0] % 3);
    form.x1 = lines[0];
    form.y1 = lines[1];
    form.x2 = lines[2];
    form.y2 = lines[3];
    fuzz::SilentMessages messages;
    CalculateDegrees(form, messages);
    for (const auto& line : lines) ParseCoordinate(line);
    return 0;
}

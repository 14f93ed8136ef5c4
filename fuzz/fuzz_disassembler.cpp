// SDL files: the disassembler, whose streamed listing must equal the listing.
#include <cstdlib>
#include <sstream>

#include "fuzz/fuzz_support.h"
#include "sdl/code/disassembler.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const Disassembly disassembly = Disassemble(bytes);
    std::ostringstream streamed;
    // Both paths read the same bytes; any difference in error count or listing text aborts the
    // run, and the fuzzer counts the abort as a crash.
    const std::size_t errors = WriteListing(bytes, streamed);
    if (errors != disassembly.errors.size() || streamed.str() != FormatListing(disassembly)) std::abort();
    return 0;
}

#pragma once

#include <string>

#include "core/build_list.h"
#include "core/macro_library.h"
#include "sdl/code/assembler.h"

namespace quorvel {

// The SDL a build list makes, as a listing: the code of each item under the
// item's name and the condition it tests, one instruction a line (offset in
// the file, instruction, operands and where a distance lands, a range's
// limits and a mask also in decimal), an item that makes no code says so,
// then the total size. Throws what AssembleSdlBytes throws.
std::string ListSdl(SdlKind kind, const BuildList& buildList, const MacroLibrary& library, MotionFileSource& motions);

}  // namespace quorvel

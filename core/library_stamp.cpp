#include "core/library_stamp.h"

#include "core/macro_library.h"
#include "core/text_file.h"

namespace quorvel {

LibraryStamp ReadLibraryStamp(const std::filesystem::path& programFolder) {
    return {ReadWholeFile(programFolder / kLibraryFileName), ReadWholeFile(programFolder / kMotionFileName)};
}

}  // namespace quorvel

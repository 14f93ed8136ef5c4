#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/build_list.h"
#include "core/macro_library.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "sdl/fsds/sdl_file_name.h"

namespace quorvel {

class BuildError;
class MotionFileSource;

// One SDL to build: what the user picked and where it is to go.
struct BuildRequest {
    SdlKind kind = SdlKind::Aircraft;
    std::string fileName;  // as typed: completed with ".sdl" before the build
    BuildList list;
    bool deliver = true;      // moved into the FSDS SDLMacros folder
    bool registerSdl = true;  // registered in the FSDS VarPresets.cfg
};

// What the build needs to know besides the request, all of it given.
struct BuildPlace {
    std::filesystem::path programFolder;
    std::string fsdsPath;
};

enum class BuildFailureKind {
    EmptyList,
    NoFileName,
    RefusedFileName,
    Generation,    // a motion or a timer that cannot be built
    LocalWrite,    // the SDL could not be written in the program folder
    Delivery,      // it could not be moved into SDLMacros
    Registration,  // it went to SDLMacros, but VarPresets.cfg could not be read or replaced
};

struct BuildFailure {
    BuildFailureKind kind;
    FileFailure cause;  // the file the failure is about (none for a refused request), the step and why
    Message message;
};

// The failure of a build stopped while its code was made (BuildError): its
// cause names the program folder's file the build stopped at, if any.
BuildFailure GenerationFailure(const std::filesystem::path& programFolder, const BuildError& error);

// How a build ended. The user is shown the warnings in order, then the
// failure's message or the success message.
struct BuildOutcome {
    std::string sdlName;  // "AIR_" or "SCE_" and the completed file name
    std::string bytes;
    std::optional<std::filesystem::path> keptFile;       // the SDL left in the program folder
    std::optional<std::filesystem::path> deliveredFile;  // the SDL in SDLMacros
    std::optional<std::filesystem::path> registeredIn;   // VarPresets.cfg, when it registers the SDL
    std::vector<Message> warnings;
    std::optional<BuildFailure> failure;

    bool succeeded() const { return !failure; }
    std::vector<Message> MessagesToShow() const;
};

// Builds the SDL of the request, stores it in the program folder, delivers
// and registers it as asked. Writes nothing when the request is refused or
// the SDL cannot be generated. A word that is not hexadecimal throws FatalError.
BuildOutcome BuildSdlFile(const BuildPlace& place, const MacroLibrary& library, const BuildRequest& request);
// The same, taking the motion records from motions (read ahead, say) instead
// of reading motions.dat in the program folder.
BuildOutcome BuildSdlFile(const BuildPlace& place, const MacroLibrary& library, const BuildRequest& request,
                          MotionFileSource& motions);

// What the build and the listing say of an empty build list.
const Message& NothingToBuildMessage();

}  // namespace quorvel

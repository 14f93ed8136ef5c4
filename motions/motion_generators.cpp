/*
 * Reads the motions data file for a build and defines the generator entry points, each of which
 * throws a BuildError whose message names the motion.
 */
#include "motions/motion_generators.h"

#include "core/text_file.h"
#include "sdl/build_error.h"

namespace quorvel {
namespace {

[[noreturn]] void NotYet(const std::string& name) {
    throw BuildError({"The motion " + name + " cannot be built yet", "SDL Build Error", MessageIcon::Error});
}

}  // namespace

MotionFileLines ReadMotionFileLines(const std::filesystem::path& programFolder) {
    // Any read failure gives the default value: found false, no lines and no notRead. Only a
    // successful read sets found.
    auto lines = ReadTextLines(programFolder / "motions.dat");
    if (!lines) return {};
    return {true, std::move(*lines)};
}

void EmitSurfaceMotion(WordWriter&, const MotionFileLines&, const std::string& name, const std::string&) {
    NotYet(name);
}
void EmitCustomMotion(WordWriter&, const MotionFileLines&, const std::string& name, const std::string&) {
    NotYet(name);
}
void EmitWheelMotion(WordWriter&, const MotionFileLines&, const std::string& name) { NotYet(name); }
void GenerateGearCode(WordWriter&, const MotionFileLines&, const std::string& name) { NotYet(name); }

}  // namespace quorvel

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/word_writer.h"

namespace quorvel {

// motions.dat as read once for a whole build.
struct MotionFileLines {
    bool found = false;
    std::vector<std::string> lines;
};

MotionFileLines ReadMotionFileLines(const std::filesystem::path& programFolder);

// Each generator appends the code of the named motion (a library entry name,
// equal to its record's NAME) to out. A missing or unusable record throws
// BuildError with a message that names the motion.
void EmitSurfaceMotion(WordWriter& out, const MotionFileLines& motions, const std::string& name,
                       const std::string& upperType);
void EmitCustomMotion(WordWriter& out, const MotionFileLines& motions, const std::string& name,
                      const std::string& upperType);
void EmitWheelMotion(WordWriter& out, const MotionFileLines& motions, const std::string& name);
void GenerateGearCode(WordWriter& out, const MotionFileLines& motions, const std::string& name);

// The motion types of the library's animation entries (upper case), each
// with the generator that builds it; nothing for a type that is no motion.
using MotionGenerator = void (*)(WordWriter& out, const MotionFileLines& motions, const std::string& name,
                                 const std::string& upperType);
MotionGenerator GeneratorOf(std::string_view upperType);
bool IsMotionType(std::string_view upperType);

}  // namespace quorvel

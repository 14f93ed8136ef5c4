#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/macro_library.h"
#include "core/text_file.h"
#include "core/word_writer.h"

namespace quorvel {

// motions.dat as read once for a whole build.
struct MotionFileLines {
    bool found = false;
    std::vector<std::string> lines;
    // What the generators found reading these records: each number field a
    // build does not read as written, once. The lines stay as they were read.
    mutable std::vector<std::string> fieldWarnings = {};
    // Why the file, there all the same, could not be read.
    std::optional<FileFailure> notRead = {};
};

// What a build read of motions.dat when the file could not be read.
MotionFileLines MotionFileNotRead(const FileFailure& failure);

MotionFileLines ReadMotionFileLines(const std::filesystem::path& programFolder);

// Each generator appends the code of the named motion (a library entry name,
// equal to its record's NAME) to out. A missing or unusable record throws
// BuildError with a message that names the motion.
void EmitSurfaceMotion(WordWriter& out, const MotionFileLines& motions, const std::string& name, MacroShape shape);
void EmitCustomMotion(WordWriter& out, const MotionFileLines& motions, const std::string& name, MacroShape shape);
void EmitWheelMotion(WordWriter& out, const MotionFileLines& motions, const std::string& name);
void GenerateGearCode(WordWriter& out, const MotionFileLines& motions, const std::string& name);

// The generator that builds a motion of that shape; nothing for a shape that is no motion.
using MotionGenerator = void (*)(WordWriter& out, const MotionFileLines& motions, const std::string& name,
                                 MacroShape shape);
MotionGenerator GeneratorOf(MacroShape shape);

// The field warnings a build of each motion would give, without building:
// motions.dat is read at the first motion asked about. A motion that cannot
// be built gives none.
class MotionFieldCheck {
public:
    explicit MotionFieldCheck(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

    std::vector<std::string> WarningsOf(const std::string& name, MacroShape shape);

private:
    std::filesystem::path programFolder_;
    // The records by the name before their first ":", in file order.
    std::optional<std::unordered_map<std::string, std::vector<std::string>>> recordsByName_;
};

}  // namespace quorvel

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/build_list.h"
#include "core/macro_library.h"
#include "core/messages.h"
#include "core/side_work.h"
#include "core/text_file.h"
#include "motions/motion_generators.h"

namespace quorvel {

// motions.dat, read at the first request only: a build without animation
// items never touches it, and a build with many reads it once.
class MotionFileSource {
public:
    explicit MotionFileSource(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}
    explicit MotionFileSource(MotionFileLines lines) : lines_(std::move(lines)) {}

    // Keeps only the records of these motions (names as the generators are
    // given them) when the file is read: a large file is then not held line
    // by line. Has no effect once the lines are there; drops what was read
    // ahead for other names.
    void KeepOnlyRecordsOf(std::vector<std::string> names);

    // Starts reading the records of these motions on a thread of its own, so
    // that the file is read while the caller reads the library; the first
    // request for the lines waits for it. The file is read as Lines() would
    // read it, so what a build says of it is the same.
    void ReadAheadRecordsOf(std::vector<std::string> names);

    const MotionFileLines& Lines();
    // The generators' field warnings so far; none before the file is read.
    const std::vector<std::string>& FieldWarnings() const;

private:
    std::filesystem::path programFolder_;
    std::optional<std::vector<std::string>> wanted_;
    std::optional<MotionFileLines> lines_;
    SideWork<MotionFileLines> readAhead_;
};

// The bytes of the SDL file for a build list: one fragment per item, in
// order. A motion that cannot be generated throws BuildError; a word that is
// not hexadecimal throws FatalError.
std::string AssembleSdlBytes(SdlKind kind, const BuildList& buildList, const MacroLibrary& library,
                             MotionFileSource& motions);

}  // namespace quorvel

#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_finder.h"
#include "core/file_failure.h"
#include "core/platform_files.h"

namespace quorvel {

// The largest file a reader takes: far beyond any library, settings, motion,
// presets or SDL file, and small enough that reading it cannot exhaust memory.
inline constexpr std::size_t kMaxReadableFileSize = std::size_t{64} << 20;

// The bytes of a regular file of at most kMaxReadableFileSize bytes. Nothing
// when the file cannot be opened or read, is larger, or is anything but a
// regular file (a folder, a FIFO, a device), which is never waited on; then
// the failure says why.
Result<std::string> ReadWholeFile(const std::filesystem::path& path);

// Calls visit with each line of text, without its end; CR LF, LF and a lone
// CR all end a line, and text after the last line end is a line too.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    LineEnds ends(text);
    std::size_t start = 0;
    while (start != text.size()) {
        const std::size_t end = ends.After(start);
        visit(text.substr(start, end - start));
        if (end == text.size()) return;
        start = end + (text[end] == '\r' && end + 1 != text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

// Calls visit with each piece of a file read through one small buffer, and
// whether the file ends with it; visit returns how many of the piece's bytes
// it took, and the rest comes again at the start of the next piece. A
// failure, after any number of calls, where ReadWholeFile would give nothing.
Result<void> ForEachPieceOfFile(const std::filesystem::path& path,
                                const std::function<std::size_t(std::string_view, bool)>& visit);

// Visits the lines of text that end in it, and at the file's end the rest;
// returns how many bytes of text that took. A CR at the very end waits for
// the next piece, which may begin with its LF.
template <typename Visit>
std::size_t VisitEndedLines(std::string_view text, bool atFileEnd, Visit& visit) {
    LineEnds ends(text);
    std::size_t start = 0;
    while (start != text.size()) {
        const std::size_t end = ends.After(start);
        const bool lineGoesOn = end == text.size() || (text[end] == '\r' && end + 1 == text.size());
        if (lineGoesOn && !atFileEnd) break;
        visit(text.substr(start, end - start));
        if (end == text.size()) return end;
        start = end + (text[end] == '\r' && end + 1 != text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return start;
}

// Calls visit with each line of a file as ForEachLine cuts them, reading the
// file piece by piece through one small buffer instead of holding it whole.
// A failure, after any number of calls, where ReadWholeFile would give
// nothing (and the same failure): the caller then drops what it gathered.
template <typename Visit>
Result<void> ForEachLineOfFile(const std::filesystem::path& path, Visit visit) {
    return ForEachPieceOfFile(path,
                              [&](std::string_view piece, bool atEnd) { return VisitEndedLines(piece, atEnd, visit); });
}

// The lines of a text file, as ForEachLine cuts them.
// The failure of ReadWholeFile when it gives nothing.
Result<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);

// The system calls by which a rewrite writes, syncs (the file, then its
// folder), renames, opens the folder to sync it, locks its temporary file
// (flock), checks that file (fstat) and closes; a test replaces one of them
// to make that step fail.
struct RewriteCalls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const platform::NativeChar* from, const platform::NativeChar* to);
    int (*openFolder)(const platform::NativeChar* path);
    int (*lock)(int fd, int operation);
    int (*status)(int fd, struct stat* info);
    int (*close)(int fd);
};
RewriteCalls SystemRewriteCalls();

// The calls a rewrite not given its own uses: the system's, or a test's override.
const RewriteCalls& RewriteCallsInForce();

// While it lives, the rewrites of this process that are not given their
// calls use calls instead of the system's: how a test makes one step of a
// rewrite fail in a writer it drives from outside.
class RewriteCallsOverride {
public:
    explicit RewriteCallsOverride(const RewriteCalls& calls);
    ~RewriteCallsOverride();
    RewriteCallsOverride(const RewriteCallsOverride&) = delete;
    RewriteCallsOverride& operator=(const RewriteCallsOverride&) = delete;

private:
    const RewriteCalls* previous_;
    RewriteCalls calls_;
};

// Replaces target with bytes so that a failure or a power loss leaves the old
// file or the new one, never none: the bytes go to a temporary file of this
// rewrite's own, created exclusively beside the file (its name is the file
// name of temporary, a dot and six letters; the folder of temporary plays no
// part), which is synced, given the old file's permission bits and renamed
// over it; then the folder is synced, and only then is the rewrite done.
// When target is a symbolic link, the file it points to is rewritten and the
// link stays; what it points to must be missing or a regular file, anything
// else (a device, a FIFO, a socket, a folder) is refused and left alone, as
// is a file the user may not write ("no permission", "read-only") and links
// that go round ("link loop").
// The temporary file is locked while it lives, and removed at once when it
// cannot be locked; a rewrite first removes the temporary files of its own
// name pattern that no living writer holds (those a killed writer left).
// A failure removes the temporary file and says which step failed and why,
// naming target; a failure after the rename leaves the new content in place
// and says so (FileFailure::replaced).
WriteResult RewriteBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                              const std::string& bytes);
WriteResult RewriteBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                              const std::string& bytes, const RewriteCalls& calls);

// The same for a file of the program's own, such as the copy of an SDL kept
// in the program folder: never written through a link. A symbolic link at
// target is refused ("a symbolic link") and left alone, and nothing is written.
WriteResult RewriteOwnBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                                 const std::string& bytes);

// The same for lines, each ended by CR LF.
WriteResult RewriteTextFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                            const std::vector<std::string>& lines);

// A lock held for a read-modify-write of a file, so that two programs
// rewriting it take turns instead of losing each other's lines. Taken after
// the lock, a read sees the last rewrite. On POSIX it is an advisory lock
// (flock) on the file, or on its folder while the file does not exist, and a
// file that cannot be opened goes unlocked (its read then fails as it would);
// on Windows a named mutex stands for the file (platform::TakeUpdateLock).
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& target);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    std::intptr_t lock_ = -1;
};

}  // namespace quorvel

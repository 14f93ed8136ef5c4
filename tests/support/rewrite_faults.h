#pragma once

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/text_file.h"

namespace quorvel::testing {

inline bool IsFolder(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

// Steps of a rewrite that fail as a lock-less file system, a disk error or a
// folder that cannot be opened would make them fail.
inline int FailingLock(int /*fd*/, int /*operation*/) {
    errno = ENOLCK;
    return -1;
}
inline int FailingStatus(int /*fd*/, struct stat* /*info*/) {
    errno = EIO;
    return -1;
}
inline int FailingFolderOpen(const char* /*path*/) {
    errno = EIO;
    return -1;
}
inline int FailingFolderSync(int fd) {
    if (!IsFolder(fd)) return ::fsync(fd);
    errno = EIO;
    return -1;
}
inline int FailingFolderClose(int fd) {
    const bool folder = IsFolder(fd);
    const int closed = ::close(fd);
    if (!folder) return closed;
    errno = EIO;
    return -1;
}

// The system's rewrite calls with one changed by change.
template <typename Change>
RewriteCalls CallsWith(Change change) {
    RewriteCalls calls = SystemRewriteCalls();
    change(calls);
    return calls;
}

// The calls of a rewrite whose folder cannot be synced once the new file is in place.
inline RewriteCalls FaultAfterRename() {
    return CallsWith([](RewriteCalls& calls) { calls.fsync = FailingFolderSync; });
}

}  // namespace quorvel::testing

#pragma once

#include <cerrno>

#include "core/platform_files.h"
#include "core/text_file.h"

namespace quorvel::testing {

// A rewrite syncs and closes two things: its file and its folder.
inline bool IsFolder(int fd) {
    platform::FileInfo info;
    return platform::InfoOf(fd, info) && !info.regular;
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
inline int FailingFolderOpen(const platform::NativeChar* /*path*/) {
    errno = EIO;
    return -1;
}
inline int FailingFolderSync(int fd) {
    if (!IsFolder(fd)) return platform::Sync(fd);
    errno = EIO;
    return -1;
}
inline int FailingFolderClose(int fd) {
    const bool folder = IsFolder(fd);
    const int closed = platform::Close(fd);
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

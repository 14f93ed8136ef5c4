/*
 * Carries out the platform header's promises with plain POSIX calls, each returning what the call
 * returns and leaving its errno as the cause of a failure. Every open adds O_CLOEXEC, and opens of
 * files add O_NONBLOCK, so that a FIFO standing where a file is expected does not stall the open.
 * TakeUpdateLock loops until its flock lies on what the path names once the lock is held.
 * PermissionsFor reads the umask from /proc instead of setting it.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "core/platform_files.h"

namespace quorvel::platform {

namespace {

// Used when /proc/self/status cannot be read or has no Umask line; with it a new file gets 0666 &
// ~022 = 0644.
constexpr mode_t kFallbackUmask = 022;

// The process's umask, read without changing it (umask() would, for a moment).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The line reads like "Umask:\t0022"; stoul skips the tab and parses base 8, so this gives
        // 022.
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return kFallbackUmask;
}

}  // namespace

std::filesystem::path PathOfText(std::string_view text) { return std::filesystem::path(text); }

std::string TextOfPath(const std::filesystem::path& path) { return path.string(); }

EntryKind KindOf(const std::filesystem::path& path) {
    struct stat info {};
    // lstat, so a link at the path is reported as a Link. ENOENT means nothing is there; any other
    // failure leaves errno as it is for the caller.
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? EntryKind::Missing : EntryKind::Unknown;
    if (S_ISREG(info.st_mode)) return EntryKind::RegularFile;
    return S_ISLNK(info.st_mode) ? EntryKind::Link : EntryKind::Other;
}

// AT_EACCESS checks the effective user and group, not the real ones.
bool MayWrite(const std::filesystem::path& file) { return faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0; }

bool InfoOf(int fd, FileInfo& info) {
    struct stat status {};
    if (fstat(fd, &status) != 0) return false;
    info = {S_ISREG(status.st_mode), static_cast<std::uintmax_t>(status.st_size)};
    return true;
}

bool InfoOf(const std::filesystem::path& path, FileInfo& info) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    info = {S_ISREG(status.st_mode), static_cast<std::uintmax_t>(status.st_size)};
    return true;
}

bool SameFile(int fd, const std::filesystem::path& path) {
    struct stat held {};
    struct stat named {};
    // The path is lstat'ed, so a link to the held file does not count as the same file. Identity
    // is device plus inode.
    return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

int OpenToRead(const std::filesystem::path& path) { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

int OpenToUpdate(const std::filesystem::path& path) { return open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC); }

int OpenToReadNoLink(const std::filesystem::path& path) {
    return open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

int CreateNew(const std::filesystem::path& path) {
    // O_EXCL with O_CREAT fails on anything at the path, a dangling link included, and O_NOFOLLOW
    // adds to that. The 0600 mode is further masked by the umask.
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

int OpenFolder(const NativeChar* path) { return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

ssize_t ReadSome(int fd, void* data, std::size_t size) { return read(fd, data, size); }

ssize_t WriteSome(int fd, const void* data, std::size_t size) { return write(fd, data, size); }

ssize_t ReadAt(int fd, void* data, std::size_t size, std::uint64_t offset) {
    return pread(fd, data, size, static_cast<off_t>(offset));
}

ssize_t WriteAt(int fd, const void* data, std::size_t size, std::uint64_t offset) {
    return pwrite(fd, data, size, static_cast<off_t>(offset));
}

int Sync(int fd) { return fsync(fd); }

int Close(int fd) { return close(fd); }

int Duplicate(int fd) { return dup(fd); }

int Flock(int fd, int operation) { return flock(fd, operation); }

int Status(int fd, struct stat* info) { return fstat(fd, info); }

std::intptr_t TakeUpdateLock(const std::filesystem::path& file) {
    for (;;) {
        // O_NONBLOCK: a FIFO in the file's place must not hang the open.
        int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        // Only a missing file falls back to locking its folder. Any other open failure gives up
        // with errno set.
        const bool missing = fd < 0 && errno == ENOENT;
        // A bare file name has an empty parent, so "." (the current folder) is locked.
        if (missing)
            fd =
                open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return -1;
        int locked = 0;
        do {
            // A blocking flock can be interrupted by a signal; EINTR retries rather than failing.
            locked = flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            close(fd);
            return -1;
        }
        // A rewrite that finished while this one waited replaced the file:
        // the lock must be on the file that stands there now.
        struct stat held {};
        struct stat current {};
        const bool exists = stat(file.c_str(), &current) == 0;
        // A held folder lock counts only while the file is still missing. A held file lock counts
        // only while the path names the same device and inode. Otherwise the lock is dropped and
        // the loop starts again: if the file was renamed over while this process waited, the new
        // inode differs, and the next pass opens and locks the new file.
        if (missing
                ? !exists
                : (fstat(fd, &held) == 0 && exists && held.st_dev == current.st_dev && held.st_ino == current.st_ino)) {
            return fd;
        }
        close(fd);
    }
}

void ReleaseUpdateLock(std::intptr_t lock) {
    // Closing the descriptor releases the flock once no other descriptor of that open file
    // remains.
    if (lock >= 0) close(static_cast<int>(lock));
}

// rename swaps the name in one step within one file system.
int Replace(const NativeChar* from, const NativeChar* to) { return rename(from, to); }

int Remove(const std::filesystem::path& path) { return unlink(path.c_str()); }

unsigned PermissionsFor(const std::filesystem::path& file) {
    struct stat info {};
    // 07777 keeps the permission bits together with setuid, setgid and sticky, and drops the file
    // type bits.
    if (stat(file.c_str(), &info) == 0) return info.st_mode & 07777;
    // With no old file, this is what a new file would get, e.g. 0666 & ~022 = 0644.
    return 0666 & ~CurrentUmask();
}

int SetPermissions(int fd, unsigned permissions) { return fchmod(fd, static_cast<mode_t>(permissions)); }

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    // localtime_r fills the caller's tm rather than a shared one.
    localtime_r(&time, &local);
    return local;
}

int ProcessId() { return static_cast<int>(getpid()); }

}  // namespace quorvel::platform

#include "core/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string_view>
#include <system_error>

namespace quorvel {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kNameAttempts = 100;
constexpr mode_t kFallbackUmask = 022;
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

void Fail(FileFailure* failure, int error, std::string cause) {
    if (failure) *failure = {error, std::move(cause)};
}

void FailWithErrno(FileFailure* failure) {
    const int error = errno;
    Fail(failure, error, CauseOfError(error));
}

// The file a path names, links followed (also a link to a file yet to be
// made). False, with the cause, when a link cannot be read or the links go round.
bool FollowLinks(const std::filesystem::path& path, std::filesystem::path& file, FileFailure* failure) {
    file = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(file.c_str(), &info) != 0) {
            if (errno == ENOENT) return true;
            FailWithErrno(failure);
            return false;
        }
        if (!S_ISLNK(info.st_mode)) return true;
        std::error_code error;
        const auto pointee = std::filesystem::read_symlink(file, error);
        if (error) {
            Fail(failure, error.value(), CauseOfError(error.value()));
            return false;
        }
        file = pointee.is_absolute() ? pointee : file.parent_path() / pointee;
    }
    Fail(failure, ELOOP, CauseOfError(ELOOP));
    return false;
}

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
    std::filesystem::path file;
    FollowLinks(path, file, nullptr);
    return file;
}

bool IsSymbolicLink(const std::filesystem::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Whether this user may write an existing file; as the process's effective
// user, so a superuser who gave up the right to override permissions is refused too.
bool MayWrite(const std::filesystem::path& file) { return faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0; }

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The process's umask, read without changing it (umask() would, for a moment).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return kFallbackUmask;
}

// The permission bits the new file gets: the old file's, or those a newly
// created file would have.
mode_t PermissionsFor(const std::filesystem::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) == 0) return info.st_mode & 07777;
    return 0666 & ~CurrentUmask();
}

std::string RandomSuffix() {
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(getpid())};
    std::string suffix(kSuffixLength, ' ');
    for (char& c : suffix) c = kSuffixLetters[random() % kSuffixLetters.size()];
    return suffix;
}

bool IsTemporaryOf(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + 1 + kSuffixLength || !name.starts_with(prefix) || name[prefix.size()] != '.') {
        return false;
    }
    return name.substr(prefix.size() + 1).find_first_not_of(kSuffixLetters) == std::string_view::npos;
}

bool SameFile(int fd, const std::filesystem::path& path) {
    struct stat held {};
    struct stat named {};
    return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Removes a temporary file its creator could not lock or check, keeping errno.
void RemoveCreated(int fd, const std::filesystem::path& path) {
    const int error = errno;
    unlink(path.c_str());
    close(fd);
    errno = error;
}

int LockWaiting(int fd, int (*lock)(int, int)) {
    int locked = 0;
    do {
        locked = lock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    return locked;
}

// Removes a temporary file that no writer holds: its writer was killed
// before it could rename or remove it. A living writer holds its lock.
void RemoveIfAbandoned(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path)) unlink(path.c_str());
    close(fd);
}

void RemoveAbandonedTemporaries(const std::filesystem::path& folder, std::string_view prefix) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (IsTemporaryOf(entry->path().filename().native(), prefix)) RemoveIfAbandoned(entry->path());
    }
}

// A new file of this rewrite's own beside target, opened for writing and
// locked: created exclusively (never an existing file or a planted link),
// private until it is renamed. Returns the descriptor and fills path; -1 on
// failure, with errno set. A file that another rewrite's clean-up took
// before the lock was held is given up and another made; one that cannot be
// locked or checked is removed at once, so no failure leaves one behind.
int CreateTemporaryBeside(const std::filesystem::path& target, const std::string& prefix, const RewriteCalls& calls,
                          std::filesystem::path& path) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = FolderOf(target) / (prefix + "." + RandomSuffix());
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return fd;
        struct stat held {};
        if (LockWaiting(fd, calls.lock) != 0 || calls.status(fd, &held) != 0) {
            RemoveCreated(fd, path);
            return -1;
        }
        struct stat named {};
        if (lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino) return fd;
        close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, const std::string& bytes, const RewriteCalls& calls) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = calls.write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}

// After the rename: the folder's entry reaches the disk too. Until it has,
// the new file may be lost, so a failure here fails the rewrite; the new
// content is in place all the same, and the failure says so.
bool SyncFolder(const std::filesystem::path& folder, const RewriteCalls& calls, FileFailure* failure) {
    const int fd = calls.openFolder(folder.c_str());
    bool synced = fd >= 0 && calls.fsync(fd) == 0;
    if (!synced) FailWithErrno(failure);
    if (fd >= 0 && calls.close(fd) != 0 && synced) {
        FailWithErrno(failure);
        synced = false;
    }
    if (!synced && failure) failure->replaced = true;
    return synced;
}

int OpenFolder(const char* path) { return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// Whether a rewrite may put a file where file stands: nothing there, or a
// regular file the user may write. lstat, since file is what the links led to.
bool MayReplace(const std::filesystem::path& file, FileFailure* failure) {
    struct stat info {};
    if (lstat(file.c_str(), &info) != 0) return true;
    if (!S_ISREG(info.st_mode)) {
        Fail(failure, 0, "not a regular file");
        return false;
    }
    if (MayWrite(file)) return true;
    FailWithErrno(failure);
    return false;
}

// Writes the temporary file whole, gives it its permission bits, syncs and closes it.
bool FillTemporary(int fd, const std::string& bytes, mode_t permissions, const RewriteCalls& calls,
                   FileFailure* failure) {
    const bool written = WriteAll(fd, bytes, calls) && fchmod(fd, permissions) == 0 && calls.fsync(fd) == 0;
    if (!written) FailWithErrno(failure);
    const bool closed = calls.close(fd) == 0;
    if (written && !closed) FailWithErrno(failure);
    return written && closed;
}

const RewriteCalls* overridingCalls = nullptr;

enum class LinkAtTarget { Follow, Refuse };

// Where a rewrite of target puts its file: what the links lead to, or
// target itself when a link there is refused.
bool FileToReplace(const std::filesystem::path& target, LinkAtTarget links, std::filesystem::path& file,
                   FileFailure* failure) {
    if (links == LinkAtTarget::Follow) return FollowLinks(target, file, failure);
    file = target;
    if (!IsSymbolicLink(target)) return true;
    Fail(failure, 0, "a symbolic link");
    return false;
}

bool Rewrite(const std::filesystem::path& target, const std::filesystem::path& temporary, const std::string& bytes,
             const RewriteCalls& calls, LinkAtTarget links, FileFailure* failure) {
    std::filesystem::path file;
    if (!FileToReplace(target, links, file, failure) || !MayReplace(file, failure)) return false;
    const std::string prefix = temporary.filename().string();
    RemoveAbandonedTemporaries(FolderOf(file), prefix);
    std::filesystem::path temporaryPath;
    const int fd = CreateTemporaryBeside(file, prefix, calls, temporaryPath);
    if (fd < 0) {
        FailWithErrno(failure);
        return false;
    }
    // The lock lives on in this copy of the descriptor until the file is renamed or removed.
    const int lockFd = dup(fd);
    const bool filled = FillTemporary(fd, bytes, PermissionsFor(file), calls, failure);
    const bool renamed = filled && calls.rename(temporaryPath.c_str(), file.c_str()) == 0;
    if (filled && !renamed) FailWithErrno(failure);
    if (!renamed) unlink(temporaryPath.c_str());
    if (lockFd >= 0) close(lockFd);
    return renamed && SyncFolder(FolderOf(file), calls, failure);
}

const RewriteCalls& CallsInForce() {
    static const RewriteCalls system = SystemRewriteCalls();
    return overridingCalls ? *overridingCalls : system;
}

// The file's bytes, expected to be about expected long; nothing when reading
// fails or the file grows past the readable size while it is read. The byte
// beyond expected takes the read that finds the end, so the text is not copied.
std::optional<std::string> ReadUpTo(int fd, std::size_t expected) {
    std::string content(expected + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (content.size() > kMaxReadableFileSize) {
                errno = EFBIG;
                return std::nullopt;
            }
            content.resize(std::min(content.size() + 4096, kMaxReadableFileSize + 1));
        }
        const ssize_t step = read(fd, content.data() + filled, content.size() - filled);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) return std::nullopt;
        if (step == 0) break;
        filled += static_cast<std::size_t>(step);
    }
    content.resize(filled);
    return content;
}

// An open regular file of at most kMaxReadableFileSize bytes, closed when it
// goes out of scope; not open() when it cannot be opened or is anything else,
// and then failure, when given, says why.
class ReadableFile {
public:
    ReadableFile(const std::filesystem::path& path, FileFailure* failure)
        // O_NONBLOCK: opening a FIFO must not wait for a writer.
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat info {};
        if (fd_ < 0 && errno == ENXIO && stat(path.c_str(), &info) == 0) {
            // A socket cannot be opened; it is there all the same.
            Fail(failure, 0, "not a regular file");
        } else if (fd_ < 0 || fstat(fd_, &info) != 0) {
            FailWithErrno(failure);
        } else if (!S_ISREG(info.st_mode)) {
            Fail(failure, 0, "not a regular file");
        } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxReadableFileSize) {
            Fail(failure, EFBIG, "too large");
        } else {
            size_ = static_cast<std::size_t>(info.st_size);
            readable_ = true;
        }
    }
    ~ReadableFile() {
        if (fd_ >= 0) close(fd_);
    }
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool open() const { return readable_; }
    int fd() const { return fd_; }
    std::size_t size() const { return size_; }

private:
    int fd_;
    std::size_t size_ = 0;
    bool readable_ = false;
};

constexpr std::size_t kLineBufferSize = std::size_t{64} << 10;

// Visits the lines of text that end in it, and at the file's end the rest;
// returns how many bytes of text that took. A CR at the very end waits for
// the next piece, which may begin with its LF.
std::size_t VisitEndedLines(std::string_view text, bool atFileEnd, const std::function<void(std::string_view)>& visit) {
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

}  // namespace

bool FileFailure::missing() const { return error == ENOENT; }

std::string CauseOfError(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return "not found";
        case EACCES:
        case EPERM: return "no permission";
        case EROFS: return "read-only";
        case ENOSPC:
        case EDQUOT: return "disk full";
        case EIO: return "disk error";
        case EISDIR: return "not a regular file";
        case EFBIG: return "too large";
        case ELOOP: return "link loop";
        default: return std::generic_category().message(error);
    }
}

std::string FailureLine(const std::filesystem::path& path, const FileFailure& failure) {
    if (failure.replaced) {
        return path.string() + ": holds the new content, but its flush to disk was not confirmed: " + failure.cause;
    }
    return path.string() + ": " + failure.cause;
}

RewriteCalls SystemRewriteCalls() { return {::write, ::fsync, ::rename, OpenFolder, ::flock, ::fstat, ::close}; }

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, FileFailure* failure) {
    const ReadableFile file(path, failure);
    if (!file.open()) return std::nullopt;
    auto content = ReadUpTo(file.fd(), file.size());
    if (!content) FailWithErrno(failure);
    return content;
}

bool ForEachLineOfFile(const std::filesystem::path& path, const std::function<void(std::string_view)>& visit,
                       FileFailure* failure) {
    const ReadableFile file(path, failure);
    if (!file.open()) return false;
    std::size_t capacity = std::min(file.size() + 1, kLineBufferSize);
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t filled = 0;
    std::size_t total = 0;
    for (bool atEnd = false; !atEnd;) {
        if (filled == capacity) {
            // A line longer than the buffer.
            auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
            std::memcpy(larger.get(), buffer.get(), filled);
            buffer = std::move(larger);
            capacity *= 2;
        }
        const ssize_t step = read(file.fd(), buffer.get() + filled, capacity - filled);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) {
            FailWithErrno(failure);
            return false;
        }
        total += static_cast<std::size_t>(step);
        if (total > kMaxReadableFileSize) {
            Fail(failure, EFBIG, "too large");
            return false;
        }
        filled += static_cast<std::size_t>(step);
        atEnd = step == 0;
        const std::size_t used = VisitEndedLines(std::string_view(buffer.get(), filled), atEnd, visit);
        std::memmove(buffer.get(), buffer.get() + used, filled - used);
        filled -= used;
    }
    return true;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path, FileFailure* failure) {
    const auto content = ReadWholeFile(path, failure);
    if (!content) return std::nullopt;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(content->begin(), content->end(), '\n')) + 1);
    ForEachLine(*content, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool RewriteBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                       const std::string& bytes, const RewriteCalls& calls, FileFailure* failure) {
    return Rewrite(target, temporary, bytes, calls, LinkAtTarget::Follow, failure);
}

bool RewriteBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                       const std::string& bytes, FileFailure* failure) {
    return Rewrite(target, temporary, bytes, CallsInForce(), LinkAtTarget::Follow, failure);
}

bool RewriteOwnBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                          const std::string& bytes, FileFailure* failure) {
    return Rewrite(target, temporary, bytes, CallsInForce(), LinkAtTarget::Refuse, failure);
}

RewriteCallsOverride::RewriteCallsOverride(const RewriteCalls& calls) : previous_(overridingCalls), calls_(calls) {
    overridingCalls = &calls_;
}

RewriteCallsOverride::~RewriteCallsOverride() { overridingCalls = previous_; }

bool RewriteTextFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                     const std::vector<std::string>& lines, FileFailure* failure) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return RewriteBinaryFile(target, temporary, bytes, failure);
}

FileLock::FileLock(const std::filesystem::path& target) {
    const auto file = FollowLinks(target);
    // Nothing but a regular file is opened: a device may act on an open. Its rewrite is refused anyway.
    struct stat kind {};
    if (lstat(file.c_str(), &kind) == 0 && !S_ISREG(kind.st_mode)) return;
    for (;;) {
        // O_NONBLOCK: a FIFO in the file's place must not hang the open.
        fd_ = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const bool missing = fd_ < 0 && errno == ENOENT;
        if (missing) fd_ = open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        if (LockWaiting(fd_, ::flock) != 0) break;
        // A rewrite that finished while this one waited replaced the file:
        // the lock must be on the file that stands there now.
        struct stat held {};
        struct stat current {};
        const bool exists = stat(file.c_str(), &current) == 0;
        if (missing ? !exists
                    : (fstat(fd_, &held) == 0 && exists && held.st_dev == current.st_dev &&
                       held.st_ino == current.st_ino)) {
            return;
        }
        close(fd_);
    }
    close(fd_);
    fd_ = -1;
}

FileLock::~FileLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace quorvel

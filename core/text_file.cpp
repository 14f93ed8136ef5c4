#include "core/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string_view>

#include "core/platform_files.h"

namespace quorvel {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kNameAttempts = 100;
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Fills failure, which already names its file, with what went wrong at which step.
void Fail(FileFailure& failure, FileOperation operation, int error, std::string cause) {
    failure.operation = operation;
    failure.error = error;
    failure.cause = std::move(cause);
}

void FailWithErrno(FileFailure& failure, FileOperation operation) {
    const int error = errno;
    Fail(failure, operation, error, CauseOfError(error));
}

// The file a path names, links followed (also a link to a file yet to be
// made). False, with the cause, when a link cannot be read or the links go round.
bool FollowLinks(const std::filesystem::path& path, std::filesystem::path& file, FileFailure& failure) {
    file = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        const auto kind = platform::KindOf(file);
        if (kind == platform::EntryKind::Unknown) {
            FailWithErrno(failure, FileOperation::Write);
            return false;
        }
        if (kind != platform::EntryKind::Link) return true;
        std::error_code error;
        const auto pointee = std::filesystem::read_symlink(file, error);
        if (error) {
            Fail(failure, FileOperation::Write, error.value(), CauseOfError(error.value()));
            return false;
        }
        file = pointee.is_absolute() ? pointee : file.parent_path() / pointee;
    }
    Fail(failure, FileOperation::Write, ELOOP, CauseOfError(ELOOP));
    return false;
}

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
    std::filesystem::path file;
    FileFailure ignored;
    FollowLinks(path, file, ignored);
    return file;
}

bool IsSymbolicLink(const std::filesystem::path& path) { return platform::KindOf(path) == platform::EntryKind::Link; }

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::string RandomSuffix() {
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(platform::ProcessId())};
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

// Removes a temporary file its creator could not lock or check, keeping errno.
void RemoveCreated(int fd, const std::filesystem::path& path) {
    const int error = errno;
    platform::Remove(path);
    platform::Close(fd);
    errno = error;
}

int LockWaiting(int fd, int (*lock)(int, int)) {
    int locked = 0;
    do {
        locked = lock(fd, platform::kLockExclusive);
    } while (locked != 0 && errno == EINTR);
    return locked;
}

// Removes a temporary file that no writer holds: its writer was killed
// before it could rename or remove it. A living writer holds its lock.
void RemoveIfAbandoned(const std::filesystem::path& path) {
    const int fd = platform::OpenToReadNoLink(path);
    if (fd < 0) return;
    if (platform::Flock(fd, platform::kLockExclusive | platform::kLockNoWait) == 0 && platform::SameFile(fd, path)) {
        platform::Remove(path);
    }
    platform::Close(fd);
}

void RemoveAbandonedTemporaries(const std::filesystem::path& folder, std::string_view prefix) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (IsTemporaryOf(entry->path().filename().string(), prefix)) RemoveIfAbandoned(entry->path());
    }
}

// A new file of this rewrite's own beside target, opened for writing and
// locked: created exclusively (never an existing file or a planted link),
// private until it is renamed. Returns the descriptor and fills path; -1 on
// failure, with errno set and step naming the step that failed. A file that
// another rewrite's clean-up took before the lock was held is given up and another made; one that cannot be
// locked or checked is removed at once, so no failure leaves one behind.
int CreateTemporaryBeside(const std::filesystem::path& target, const std::string& prefix, const RewriteCalls& calls,
                          std::filesystem::path& path, FileOperation& step) {
    step = FileOperation::Write;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = FolderOf(target) / (prefix + "." + RandomSuffix());
        const int fd = platform::CreateNew(path);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return fd;
        struct stat held {};
        step = FileOperation::Lock;
        if (LockWaiting(fd, calls.lock) != 0 || calls.status(fd, &held) != 0) {
            RemoveCreated(fd, path);
            return -1;
        }
        if (platform::SameFile(fd, path)) return fd;
        platform::Close(fd);
        step = FileOperation::Write;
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
bool SyncFolder(const std::filesystem::path& folder, const RewriteCalls& calls, FileFailure& failure) {
    const int fd = calls.openFolder(folder.c_str());
    bool synced = fd >= 0 && calls.fsync(fd) == 0;
    if (!synced) FailWithErrno(failure, FileOperation::Flush);
    if (fd >= 0 && calls.close(fd) != 0 && synced) {
        FailWithErrno(failure, FileOperation::Flush);
        synced = false;
    }
    if (!synced) failure.replaced = true;
    return synced;
}

// Whether a rewrite may put a file where file stands: nothing there, or a
// regular file the user may write. lstat, since file is what the links led to.
bool MayReplace(const std::filesystem::path& file, FileFailure& failure) {
    const auto kind = platform::KindOf(file);
    if (kind == platform::EntryKind::Missing || kind == platform::EntryKind::Unknown) return true;
    if (kind != platform::EntryKind::RegularFile) {
        Fail(failure, FileOperation::Write, 0, "not a regular file");
        return false;
    }
    if (platform::MayWrite(file)) return true;
    FailWithErrno(failure, FileOperation::Write);
    return false;
}

// Writes the temporary file whole, gives it its permission bits, syncs and closes it.
bool FillTemporary(int fd, const std::string& bytes, unsigned permissions, const RewriteCalls& calls,
                   FileFailure& failure) {
    const bool filled = WriteAll(fd, bytes, calls) && platform::SetPermissions(fd, permissions) == 0;
    if (!filled) FailWithErrno(failure, FileOperation::Write);
    const bool written = filled && calls.fsync(fd) == 0;
    if (filled && !written) FailWithErrno(failure, FileOperation::Flush);
    const bool closed = calls.close(fd) == 0;
    if (written && !closed) FailWithErrno(failure, FileOperation::Write);
    return written && closed;
}

const RewriteCalls* overridingCalls = nullptr;

enum class LinkAtTarget { Follow, Refuse };

// Where a rewrite of target puts its file: what the links lead to, or
// target itself when a link there is refused.
bool FileToReplace(const std::filesystem::path& target, LinkAtTarget links, std::filesystem::path& file,
                   FileFailure& failure) {
    if (links == LinkAtTarget::Follow) return FollowLinks(target, file, failure);
    file = target;
    if (!IsSymbolicLink(target)) return true;
    Fail(failure, FileOperation::Write, 0, "a symbolic link");
    return false;
}

WriteResult Rewrite(const std::filesystem::path& target, const std::filesystem::path& temporary,
                    const std::string& bytes, const RewriteCalls& calls, LinkAtTarget links) {
    FileFailure failure{target};
    std::filesystem::path file;
    if (!FileToReplace(target, links, file, failure) || !MayReplace(file, failure)) return failure;
    const std::string prefix = temporary.filename().string();
    RemoveAbandonedTemporaries(FolderOf(file), prefix);
    std::filesystem::path temporaryPath;
    FileOperation step = FileOperation::Write;
    const int fd = CreateTemporaryBeside(file, prefix, calls, temporaryPath, step);
    if (fd < 0) {
        FailWithErrno(failure, step);
        return failure;
    }
    // The lock lives on in this copy of the descriptor until the file is renamed or removed.
    const int lockFd = platform::Duplicate(fd);
    const bool filled = FillTemporary(fd, bytes, platform::PermissionsFor(file), calls, failure);
    const bool renamed = filled && calls.rename(temporaryPath.c_str(), file.c_str()) == 0;
    if (filled && !renamed) FailWithErrno(failure, FileOperation::Rename);
    if (!renamed) platform::Remove(temporaryPath);
    if (lockFd >= 0) platform::Close(lockFd);
    if (!renamed || !SyncFolder(FolderOf(file), calls, failure)) return failure;
    return {};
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
        const ssize_t step = platform::ReadSome(fd, content.data() + filled, content.size() - filled);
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
// and then failure says why.
class ReadableFile {
public:
    ReadableFile(const std::filesystem::path& path, FileFailure& failure)
        // Opening a FIFO must not wait for a writer.
        : fd_(platform::OpenToRead(path)) {
        platform::FileInfo info;
        // A socket cannot be opened; it is there all the same.
        const bool socket = fd_ < 0 && errno == ENXIO && platform::InfoOf(path, info);
        if (!socket && (fd_ < 0 || !platform::InfoOf(fd_, info))) {
            FailWithErrno(failure, FileOperation::Read);
        } else if (socket || !info.regular) {
            Fail(failure, FileOperation::Read, 0, "not a regular file");
        } else if (info.size > kMaxReadableFileSize) {
            Fail(failure, FileOperation::Read, EFBIG, "too large");
        } else {
            size_ = static_cast<std::size_t>(info.size);
            readable_ = true;
        }
    }
    ~ReadableFile() {
        if (fd_ >= 0) platform::Close(fd_);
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

}  // namespace

RewriteCalls SystemRewriteCalls() {
    return {platform::WriteSome, platform::Sync,   platform::Replace, platform::OpenFolder,
            platform::Flock,     platform::Status, platform::Close};
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
    FileFailure failure{path};
    const ReadableFile file(path, failure);
    if (!file.open()) return failure;
    auto content = ReadUpTo(file.fd(), file.size());
    if (!content) {
        FailWithErrno(failure, FileOperation::Read);
        return failure;
    }
    return std::move(*content);
}

Result<void> ForEachPieceOfFile(const std::filesystem::path& path,
                                const std::function<std::size_t(std::string_view, bool)>& visit) {
    FileFailure failure{path};
    const ReadableFile file(path, failure);
    if (!file.open()) return failure;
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
        const ssize_t step = platform::ReadSome(file.fd(), buffer.get() + filled, capacity - filled);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) {
            FailWithErrno(failure, FileOperation::Read);
            return failure;
        }
        total += static_cast<std::size_t>(step);
        if (total > kMaxReadableFileSize) {
            Fail(failure, FileOperation::Read, EFBIG, "too large");
            return failure;
        }
        filled += static_cast<std::size_t>(step);
        atEnd = step == 0;
        const std::size_t used = visit(std::string_view(buffer.get(), filled), atEnd);
        std::memmove(buffer.get(), buffer.get() + used, filled - used);
        filled -= used;
    }
    return {};
}

Result<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path) {
    const auto content = ReadWholeFile(path);
    if (!content) return content.failure();
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(content->begin(), content->end(), '\n')) + 1);
    ForEachLine(*content, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

WriteResult RewriteBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                              const std::string& bytes, const RewriteCalls& calls) {
    return Rewrite(target, temporary, bytes, calls, LinkAtTarget::Follow);
}

WriteResult RewriteBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                              const std::string& bytes) {
    return Rewrite(target, temporary, bytes, RewriteCallsInForce(), LinkAtTarget::Follow);
}

WriteResult RewriteOwnBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                                 const std::string& bytes) {
    return Rewrite(target, temporary, bytes, RewriteCallsInForce(), LinkAtTarget::Refuse);
}

const RewriteCalls& RewriteCallsInForce() {
    static const RewriteCalls system = SystemRewriteCalls();
    return overridingCalls ? *overridingCalls : system;
}

RewriteCallsOverride::RewriteCallsOverride(const RewriteCalls& calls) : previous_(overridingCalls), calls_(calls) {
    overridingCalls = &calls_;
}

RewriteCallsOverride::~RewriteCallsOverride() { overridingCalls = previous_; }

WriteResult RewriteTextFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                            const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return RewriteBinaryFile(target, temporary, bytes);
}

FileLock::FileLock(const std::filesystem::path& target) {
    const auto file = FollowLinks(target);
    // Nothing but a regular file is opened: a device may act on an open. Its rewrite is refused anyway.
    const auto kind = platform::KindOf(file);
    if (kind != platform::EntryKind::Missing && kind != platform::EntryKind::RegularFile &&
        kind != platform::EntryKind::Unknown) {
        return;
    }
    lock_ = platform::TakeUpdateLock(file);
}

FileLock::~FileLock() { platform::ReleaseUpdateLock(lock_); }

}  // namespace quorvel

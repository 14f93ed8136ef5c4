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
#include <system_error>

namespace quorvel {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kNameAttempts = 100;
constexpr mode_t kFallbackUmask = 022;

// The file a path names, links followed (also a link to a file yet to be made).
std::filesystem::path FollowLinks(std::filesystem::path path) {
    std::error_code error;
    for (int hop = 0; hop < kMaxLinkHops && std::filesystem::is_symlink(path, error); ++hop) {
        const auto pointee = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = pointee.is_absolute() ? pointee : path.parent_path() / pointee;
    }
    return path;
}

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
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(getpid())};
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[random() % kLetters.size()];
    return suffix;
}

// A new file of this rewrite's own beside target, opened for writing:
// created exclusively (never an existing file or a planted link), private
// until it is renamed. Returns the descriptor and fills path; -1 on failure.
int CreateTemporaryBeside(const std::filesystem::path& target, const std::string& prefix, std::filesystem::path& path) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = FolderOf(target) / (prefix + "." + RandomSuffix());
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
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

// After the rename: the folder's entry reaches the disk too. A file system
// that cannot sync a folder has the rename in place all the same.
void SyncFolder(const std::filesystem::path& folder, const RewriteCalls& calls) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    calls.fsync(fd);
    close(fd);
}

// The file's bytes, expected to be about expected long; nothing when reading
// fails or the file grows past the readable size while it is read. The byte
// beyond expected takes the read that finds the end, so the text is not copied.
std::optional<std::string> ReadUpTo(int fd, std::size_t expected) {
    std::string content(expected + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (content.size() > kMaxReadableFileSize) return std::nullopt;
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
// goes out of scope; not open() when it is anything else or cannot be opened.
class ReadableFile {
public:
    explicit ReadableFile(const std::filesystem::path& path)
        // O_NONBLOCK: opening a FIFO must not wait for a writer.
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat info {};
        if (fd_ >= 0 && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::uintmax_t>(info.st_size) <= kMaxReadableFileSize) {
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

RewriteCalls SystemRewriteCalls() { return {::write, ::fsync, ::rename}; }

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    const ReadableFile file(path);
    if (!file.open()) return std::nullopt;
    return ReadUpTo(file.fd(), file.size());
}

bool ForEachLineOfFile(const std::filesystem::path& path, const std::function<void(std::string_view)>& visit) {
    const ReadableFile file(path);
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
        if (step < 0) return false;
        total += static_cast<std::size_t>(step);
        if (total > kMaxReadableFileSize) return false;
        filled += static_cast<std::size_t>(step);
        atEnd = step == 0;
        const std::size_t used = VisitEndedLines(std::string_view(buffer.get(), filled), atEnd, visit);
        std::memmove(buffer.get(), buffer.get() + used, filled - used);
        filled -= used;
    }
    return true;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path) {
    const auto content = ReadWholeFile(path);
    if (!content) return std::nullopt;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(content->begin(), content->end(), '\n')) + 1);
    ForEachLine(*content, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool RewriteBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                       const std::string& bytes, const RewriteCalls& calls) {
    const auto file = FollowLinks(target);
    std::filesystem::path temporaryPath;
    const int fd = CreateTemporaryBeside(file, temporary.filename().string(), temporaryPath);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes, calls) && fchmod(fd, PermissionsFor(file)) == 0 && calls.fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || calls.rename(temporaryPath.c_str(), file.c_str()) != 0) {
        unlink(temporaryPath.c_str());
        return false;
    }
    SyncFolder(FolderOf(file), calls);
    return true;
}

bool RewriteBinaryFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                       const std::string& bytes) {
    return RewriteBinaryFile(target, temporary, bytes, SystemRewriteCalls());
}

bool RewriteTextFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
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
    for (;;) {
        // O_NONBLOCK: a FIFO in the file's place must not hang the open.
        fd_ = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const bool missing = fd_ < 0 && errno == ENOENT;
        if (missing) fd_ = open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        int locked = 0;
        do {
            locked = flock(fd_, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) break;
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

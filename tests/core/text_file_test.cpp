/*
 * Checks reading and replacing text and binary files. Reading has to cut lines the same way
 * whatever the line ends, however the file is split into pieces, and it refuses anything that is
 * not a regular file or is over the size limit. A rewrite writes a temporary file and renames it
 * over the target. A RewriteCalls table carries the system calls, and each test swaps one of them
 * to make a single step fail. Failures come back as a FileFailure, read through FailureOf and
 * FailureLine. After each rewrite the test counts folder entries to prove no temporary file was
 * left.
 */
#include "core/text_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>

#include "core/fatal_error.h"
#include "core/platform_files.h"
#include "support/failure_of.h"
#include "support/message_recorder.h"
#include "support/no_permission_override.h"
#include "support/rewrite_faults.h"
#include "support/temp_folder.h"

namespace quorvel {
namespace {

using testing::CallsWith;
using testing::TempProgramFolder;

// Links, FIFOs, sockets and device nodes are made here on POSIX only: Wine
// makes no links, Windows gives a test no right to make them, and its folders
// hold no FIFOs, sockets or device nodes.
#ifdef _WIN32
constexpr const char* kNoLinks = "Wine makes no symbolic links, and Windows gives a test no right to make them";
// A device every Windows folder answers to.
const std::filesystem::path kDevice = "NUL";
#else
// /dev/zero is a character device, so it serves as a path that exists but is not a regular file.
const std::filesystem::path kDevice = "/dev/zero";

// Where a rename from the temporary folder fails with EXDEV, if anywhere.
constexpr const char* kSharedMemory = "/dev/shm";

// True only when both paths can be stat'ed, have different st_dev values and the second is
// writable, so a rename between them crosses file systems.
bool OnAnotherFileSystem(const std::filesystem::path& here, const std::filesystem::path& there) {
    struct stat hereInfo {};
    struct stat thereInfo {};
    return stat(here.c_str(), &hereInfo) == 0 && stat(there.c_str(), &thereInfo) == 0 &&
           hereInfo.st_dev != thereInfo.st_dev && access(there.c_str(), W_OK) == 0;
}
#endif

TEST(ReadTextLines, AcceptsEveryLineEnd) {
    TempProgramFolder folder;
    // This text mixes CR LF, LF and lone CR ends. The second CR LF after "four" makes an empty
    // line, and "last" counts as a line without an end.
    folder.Write("a.txt", "one\r\ntwo\nthree\rfour\r\n\r\nlast");
    EXPECT_EQ(*ReadTextLines(folder.path() / "a.txt"),
              (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
    // Both a missing name and a folder give an empty result rather than lines.
    EXPECT_FALSE(ReadTextLines(folder.path() / "missing.txt"));
    std::filesystem::create_directory(folder.path() / "folder.txt");
    EXPECT_FALSE(ReadTextLines(folder.path() / "folder.txt"));
}

namespace fs = std::filesystem;

std::vector<std::string> LinesOfText(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Line ends are found sixteen bytes at a time: each kind of end at every
// place in and around such a block cuts the text as a byte-by-byte reading does.
TEST(ForEachLine, FindsEveryEndWhereverItFallsInTheText) {
    // Reference cutter: each CR or LF ends a line and a CR directly followed by LF is one end.
    // Text left after the last end is a line only if it is not empty. For example, "a\n\rb" gives
    // "a", "", "b".
    const auto byteByByte = [](std::string_view text) {
        std::vector<std::string> lines;
        std::string line;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' && text[i] != '\n') {
                line += text[i];
                continue;
            }
            lines.push_back(std::exchange(line, {}));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    };
    // "\n\r" is two ends, LF then CR, not a pair. The position `at` runs from 0 to 39, so each end
    // lands before, on and after the 16- and 32-byte marks.
    for (const std::string end : {"\r\n", "\n", "\r", "\n\r"}) {
        for (std::size_t at = 0; at < 40; ++at) {
            const std::string text = std::string(at, 'x') + end + std::string(40 - at, 'y');
            EXPECT_EQ(LinesOfText(text), byteByByte(text)) << at;
        }
    }
}

// The file is read in pieces: a CR LF, a line or a lone CR at the end may
// fall across two of them, and a line may be longer than one.
TEST(ForEachLineOfFile, CutsAFileReadInPiecesAsTheWholeText) {
    TempProgramFolder folder;
    std::vector<std::string> texts = {"", "\n", "\r", "one", "one\r\n", "one\r", "\r\n\r\n"};
    // `before` runs from 65533 to 65537, which moves the CR LF after the run of a's across the
    // 65536-byte mark. The 150000 d's make one line far longer than that.
    for (std::size_t before = (std::size_t{64} << 10) - 3; before <= (std::size_t{64} << 10) + 1; ++before) {
        texts.push_back(std::string(before, 'a') + "\r\nb\rc\n\r" + std::string(150000, 'd') + "\r\n\re\r");
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        folder.Write("f.txt", text);
        std::vector<std::string> lines;
        EXPECT_TRUE(
            ForEachLineOfFile(folder.path() / "f.txt", [&](std::string_view line) { lines.emplace_back(line); }));
        EXPECT_EQ(lines, LinesOfText(text));
    }
}

TEST(ForEachLineOfFile, FailsWhereReadWholeFileGivesNothingAndSaysWhy) {
    TempProgramFolder folder;
    const auto large = folder.path() / "large";
    std::ofstream(large) << "x";
    // resize_file sets the size to one byte over the limit without the test writing those bytes.
    std::filesystem::resize_file(large, kMaxReadableFileSize + 1);
    std::vector<fs::path> paths = {folder.path() / "missing", kDevice, large};
#ifndef _WIN32
    mkfifo((folder.path() / "fifo").c_str(), 0600);
    paths.push_back(folder.path() / "fifo");
#endif
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path);
        const FileFailure byLine = testing::FailureOf(ForEachLineOfFile(path, [](std::string_view) {}));
        const FileFailure whole = testing::FailureOf(ReadWholeFile(path));
        EXPECT_EQ(byLine.file, path);
        EXPECT_EQ(byLine.operation, FileOperation::Read);
        // The line reader must fail with the same error and cause that ReadWholeFile gives for the
        // same path.
        EXPECT_EQ(byLine.error, whole.error);
        EXPECT_EQ(byLine.cause, whole.cause);
    }
}

// Counts the direct entries of a folder, which the rewrite tests use to show no temporary file
// remains.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
}

TEST(ReadWholeFile, TakesRegularFilesUpToTheLimitOnly) {
    TempProgramFolder folder;
    const auto file = folder.path() / "f";
    std::ofstream(file) << "x";
    // A file of exactly kMaxReadableFileSize bytes is read whole, and one byte more is refused.
    std::filesystem::resize_file(file, kMaxReadableFileSize);
    const auto largest = ReadWholeFile(file);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->size(), kMaxReadableFileSize);
    EXPECT_EQ(largest->front(), 'x');
    std::filesystem::resize_file(file, kMaxReadableFileSize + 1);
    EXPECT_FALSE(ReadWholeFile(file));
    EXPECT_FALSE(ReadWholeFile(kDevice));
#ifndef _WIN32
    mkfifo((folder.path() / "fifo").c_str(), 0600);
    EXPECT_FALSE(ReadWholeFile(folder.path() / "fifo"));
    EXPECT_FALSE(ReadTextLines(folder.path() / "fifo"));
#endif
}

TEST(RewriteTextFile, ReplacesTheTargetAndLeavesNothingElse) {
    TempProgramFolder folder;
    folder.Write("t.txt", "old\r\n");
    // Each line, the last included, gets a CR LF, and the empty string becomes an empty line:
    // {"a","","b"} gives "a\r\n\r\nb\r\n".
    ASSERT_TRUE(RewriteTextFile(folder.path() / "t.txt", folder.path() / "tmp", {"a", "", "b"}));
    EXPECT_EQ(folder.Read("t.txt"), "a\r\n\r\nb\r\n");
    // Only t.txt remains, so the temporary file was renamed rather than left beside it.
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(RewriteTextFile, FailureToReplaceKeepsTheOldFileAndCleansUp) {
    TempProgramFolder folder;
    fs::create_directories(folder.path() / "target" / "inside");
    // The target is a folder that is not empty, so the rename over it fails. The folder survives
    // and the temporary file is removed.
    EXPECT_FALSE(RewriteTextFile(folder.path() / "target", folder.path() / "tmp", {"a"}));
    EXPECT_TRUE(fs::is_directory(folder.path() / "target" / "inside"));
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

// Each step of a rewrite failing in turn, as a full disk, an I/O error or a
// refused rename would make it.
ssize_t FailingWrite(int /*fd*/, const void* /*data*/, size_t /*size*/) {
    // ENOSPC is what the case table expects to read back as the cause "disk full".
    errno = ENOSPC;
    return -1;
}
ssize_t ShortThenFailingWrite(int fd, const void* data, size_t size) {
    // The static flag flips on each call. Odd calls write at most 3 bytes through WriteSome, and
    // even calls fail with ENOSPC, so the rewrite sees a short write followed by a failure.
    static bool first = true;
    first = !first;
    if (!first) return platform::WriteSome(fd, data, size > 3 ? 3 : size);
    errno = ENOSPC;
    return -1;
}
// EIO is expected back as the cause "disk error".
int FailingSync(int /*fd*/) {
    errno = EIO;
    return -1;
}
// EACCES is expected back as the cause "no permission".
int FailingRename(const platform::NativeChar* /*from*/, const platform::NativeChar* /*to*/) {
    errno = EACCES;
    return -1;
}

// The failure names the file it was given, the step that failed and its cause.
TEST(RewriteBinaryFile, AFailureAtAnyStepLeavesTheOldFileByteForByte) {
    TempProgramFolder folder;
    // The length 12 is given so the NUL byte is kept. The old content holds CR LF, NUL and 0xFF,
    // so it is checked byte for byte.
    const std::string old("old\r\nbytes\0\xff", 12);
    const std::string bytes = "new contents";
    struct Case {
        const char* step;
        RewriteCalls calls;
        FileOperation operation;
        const char* cause;
    };
    // The unchanged calls are used after the loop to show the same target can still be rewritten.
    const RewriteCalls system = SystemRewriteCalls();
    const Case cases[] = {
        {"write", CallsWith([](RewriteCalls& c) { c.write = FailingWrite; }), FileOperation::Write, "disk full"},
        {"write after a short one", CallsWith([](RewriteCalls& c) { c.write = ShortThenFailingWrite; }),
         FileOperation::Write, "disk full"},
        {"sync", CallsWith([](RewriteCalls& c) { c.fsync = FailingSync; }), FileOperation::Flush, "disk error"},
        {"rename", CallsWith([](RewriteCalls& c) { c.rename = FailingRename; }), FileOperation::Rename,
         "no permission"},
        {"lock", CallsWith([](RewriteCalls& c) { c.lock = testing::FailingLock; }), FileOperation::Lock, nullptr},
        {"check", CallsWith([](RewriteCalls& c) { c.status = testing::FailingStatus; }), FileOperation::Lock, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The target is rewritten with the old bytes for each case, so every case starts from the
        // same content.
        folder.Write("target", old);
        const FileFailure failure =
            testing::FailureOf(RewriteBinaryFile(folder.path() / "target", folder.path() / "tmp", bytes, c.calls));
        EXPECT_EQ(failure.file, folder.path() / "target");
        EXPECT_EQ(failure.operation, c.operation);
        if (c.cause) EXPECT_EQ(failure.cause, c.cause);
        // replaced is false because each of these faults comes before the rename.
        EXPECT_FALSE(failure.replaced);
        EXPECT_EQ(folder.Read("target"), old);
        EXPECT_EQ(EntriesIn(folder.path()), 1u);
    }
    EXPECT_TRUE(RewriteBinaryFile(folder.path() / "target", folder.path() / "tmp", bytes, system));
    EXPECT_EQ(folder.Read("target"), bytes);
}

// The new file is in place when the folder's sync fails: the failure says so.
TEST(RewriteBinaryFile, AFaultAfterTheRenameKeepsTheNewFileAndSaysItsFlushIsUnconfirmed) {
    TempProgramFolder folder;
    // Each of these three faults comes after the rename: syncing, opening or closing the folder.
    const RewriteCalls cases[] = {
        CallsWith([](RewriteCalls& c) { c.fsync = testing::FailingFolderSync; }),
        CallsWith([](RewriteCalls& c) { c.openFolder = testing::FailingFolderOpen; }),
        CallsWith([](RewriteCalls& c) { c.close = testing::FailingFolderClose; }),
    };
    for (const RewriteCalls& calls : cases) {
        folder.Write("target", "old");
        FileFailure failure =
            testing::FailureOf(RewriteBinaryFile(folder.path() / "target", folder.path() / "tmp", "new", calls));
        EXPECT_TRUE(failure.replaced);
        EXPECT_EQ(failure.operation, FileOperation::Flush);
        // For a replaced file, FailureLine gives the path, says the new content is there but
        // unconfirmed, then gives the cause.
        EXPECT_EQ(FailureLine(failure),
                  (folder.path() / "target").string() +
                      ": holds the new content, but its flush to disk was not confirmed: disk error");
        EXPECT_EQ(folder.Read("target"), "new");
        EXPECT_EQ(EntriesIn(folder.path()), 1u);
    }
}

// A lock-less file system: each rewrite fails, and neither it nor the
// clean-up of the next one adds a temporary file.
TEST(RewriteBinaryFile, ATemporaryFileThatCannotBeLockedIsRemovedAtOnce) {
    TempProgramFolder folder;
    folder.Write("target", "old");
    // A leftover file named after the temporary name plus a suffix. With the target beside it, at
    // most two entries may remain after each run.
    folder.Write("XXTEMPXX.txt.abc123", "");
    for (int run = 0; run < 3; ++run) {
        FileFailure failure =
            testing::FailureOf(RewriteBinaryFile(folder.path() / "target", folder.path() / "XXTEMPXX.txt", "new",
                                                 CallsWith([](RewriteCalls& c) { c.lock = testing::FailingLock; })));
        // The failed lock is reported with ENOLCK as its error.
        EXPECT_EQ(failure.error, ENOLCK);
        EXPECT_LE(EntriesIn(folder.path()), 2u);
    }
    EXPECT_EQ(folder.Read("target"), "old");
}

// Windows keeps of a mode only the read-only mark, which both modes set: it takes the first.
TEST(RewriteBinaryFile, RefusesAFileTheUserMayNotWriteAndLeavesItAlone) {
    TempProgramFolder folder;
    // Read-only for everyone, and on POSIX also a mode with no permissions at all.
    std::vector<fs::perms> modes = {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read};
#ifndef _WIN32
    modes.push_back(fs::perms::none);
#endif
    for (const fs::perms mode : modes) {
        folder.Write("target", "old");
        fs::permissions(folder.path() / "target", mode);
        FileFailure failure;
        {
            // The override is held only around the rewrite, so the checks and the later chmod run
            // as before.
            const testing::NoPermissionOverride asAUser;
            failure = testing::FailureOf(RewriteBinaryFile(folder.path() / "target", folder.path() / "tmp", "new"));
        }
        EXPECT_EQ(failure.cause, "no permission");
        // The refused rewrite leaves the file's mode exactly as it was set.
        EXPECT_EQ(fs::status(folder.path() / "target").permissions(), mode);
        // Owner permissions are restored so the test can read the file and the folder can be
        // removed.
        fs::permissions(folder.path() / "target", fs::perms::owner_all);
        EXPECT_EQ(folder.Read("target"), "old");
        EXPECT_EQ(EntriesIn(folder.path()), 1u);
    }
}

// A program's own file is never written through a link, dangling or not.
TEST(RewriteOwnBinaryFile, RefusesALinkAtTheNameAndWritesNothing) {
#ifdef _WIN32
    GTEST_SKIP() << kNoLinks;
#endif
    TempProgramFolder folder;
    fs::create_directory(folder.path() / "home");
    folder.Write("home/notes.txt", "my notes");
    // One link points at an existing file and the other at a name that does not exist.
    fs::create_symlink(folder.path() / "home" / "notes.txt", folder.path() / "AIR_Odd.sdl");
    fs::create_symlink(folder.path() / "home" / "gone.txt", folder.path() / "AIR_Dangling.sdl");
    for (const char* name : {"AIR_Odd.sdl", "AIR_Dangling.sdl"}) {
        FileFailure failure =
            testing::FailureOf(RewriteOwnBinaryFile(folder.path() / name, folder.path() / "XXTEMPXX.txt", "sdl"));
        // A link is reported as "path: a symbolic link", whether or not it dangles.
        EXPECT_EQ(FailureLine(failure), (folder.path() / name).string() + ": a symbolic link");
        EXPECT_TRUE(fs::is_symlink(folder.path() / name));
    }
    EXPECT_EQ(folder.Read("home/notes.txt"), "my notes");
    EXPECT_EQ(EntriesIn(folder.path() / "home"), 1u);
    // Three entries remain, home and the two links, so no temporary file was left.
    EXPECT_EQ(EntriesIn(folder.path()), 3u);
    // An ordinary name with nothing at it is created with the given bytes.
    ASSERT_TRUE(RewriteOwnBinaryFile(folder.path() / "AIR_Own.sdl", folder.path() / "XXTEMPXX.txt", "sdl"));
    EXPECT_EQ(folder.Read("AIR_Own.sdl"), "sdl");
}

TEST(RewriteBinaryFile, LinksThatGoRoundAreALinkLoop) {
#ifdef _WIN32
    GTEST_SKIP() << kNoLinks;
#endif
    TempProgramFolder folder;
    // The relative targets make a and b point at each other.
    fs::create_symlink("b", folder.path() / "a");
    fs::create_symlink("a", folder.path() / "b");
    FileFailure failure = testing::FailureOf(RewriteBinaryFile(folder.path() / "a", folder.path() / "tmp", "new"));
    EXPECT_EQ(failure.cause, "link loop");
    failure = testing::FailureOf(ReadWholeFile(folder.path() / "a"));
    EXPECT_EQ(failure.cause, "link loop");
    // A loop is not reported as a missing file.
    EXPECT_FALSE(failure.missing());
    // Nothing is added beside the two links.
    EXPECT_EQ(EntriesIn(folder.path()), 2u);
}

// A device by its name: on Windows every folder answers to NUL.
TEST(RewriteBinaryFile, RefusesADeviceAndCreatesNothing) {
    TempProgramFolder folder;
#ifdef _WIN32
    // On Windows the device is named inside the test folder, since every folder answers to NUL.
    const fs::path device = folder.path() / kDevice;
#else
    const fs::path device = kDevice;
#endif
    FileFailure failure = testing::FailureOf(RewriteBinaryFile(device, folder.path() / "tmp", "new"));
    EXPECT_EQ(failure.cause, "not a regular file");
    // The folder stays empty, so no temporary file is made for a device.
    EXPECT_EQ(EntriesIn(folder.path()), 0u);
}

// A device node, a FIFO, a socket and a folder, each reached through a link.
TEST(RewriteBinaryFile, RefusesWhatIsNotARegularFileAndLeavesItAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows folders hold no device nodes, FIFOs or sockets, and the test reaches them through "
                    "links, which Wine does not make";
#else
    TempProgramFolder folder;
    const auto at = [&](const char* name) { return folder.path() / name; };
    // Making a device node takes privileges, so this assert names the need for root.
    ASSERT_EQ(mknod(at("device").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0) << "needs root";
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // snprintf cuts off a path longer than sun_path, keeping the copy inside the field.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", at("socket").c_str());
    // Binding creates the socket's entry in the folder.
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    fs::create_directory(at("folder"));
    for (const char* name : {"device", "fifo", "socket", "folder"}) {
        SCOPED_TRACE(name);
        const auto link = at("link");
        // The previous round's link is removed so the name is free for the new one.
        fs::remove(link);
        fs::create_symlink(at(name), link);
        // The target's own type is recorded, so the check after the rewrite shows it was left
        // unchanged.
        const auto kind = fs::symlink_status(at(name)).type();
        FileFailure failure = testing::FailureOf(RewriteBinaryFile(link, at("tmp"), "new"));
        EXPECT_EQ(failure.cause, "not a regular file");
        EXPECT_EQ(fs::symlink_status(at(name)).type(), kind);
        EXPECT_TRUE(fs::is_symlink(link));
        // Five entries remain: device, fifo, socket, folder and link, with no temporary file.
        EXPECT_EQ(EntriesIn(folder.path()), 5u);
    }
    close(listener);
#endif
}

// A writer that holds its temporary file, as a living rewrite does, until it
// is killed. On Windows a handle of this process holds the lock until it is
// closed, as Windows closes a killed writer's handles; a lock there belongs
// to the handle, so the rewrite's own handle is refused it all the same.
#ifdef _WIN32
class TemporaryHolder {
public:
    // Creates the file new and takes an exclusive lock on it. Kill closes the handle, which
    // releases the lock.
    explicit TemporaryHolder(const fs::path& file) : fd_(platform::CreateNew(file)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(platform::Flock(fd_, platform::kLockExclusive), 0);
    }
    ~TemporaryHolder() { Kill(); }
    TemporaryHolder(const TemporaryHolder&) = delete;
    TemporaryHolder& operator=(const TemporaryHolder&) = delete;
    // Setting fd_ to -1 makes a second Kill, or the destructor after Kill, do nothing.
    void Kill() {
        if (fd_ >= 0) platform::Close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};
#else
class TemporaryHolder {
public:
    // Forks a child that opens the file, takes an exclusive flock, writes one byte to the pipe and
    // then waits forever. The parent blocks on that byte, so the lock is held before the
    // constructor returns.
    explicit TemporaryHolder(const fs::path& file) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0600);
            flock(fd, LOCK_EX);
            (void)!::write(ready[1], "x", 1);
            for (;;) pause();
        }
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
    }
    ~TemporaryHolder() { Kill(); }
    TemporaryHolder(const TemporaryHolder&) = delete;
    TemporaryHolder& operator=(const TemporaryHolder&) = delete;
    void Kill() {
        // Nothing is done once the child has been killed, and also when fork failed and gave -1.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        // waitpid waits for the killed child to end, and its lock ends with it, before the next
        // rewrite runs.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};
#endif

// Of the entries named after the temporary name, abc123 is removed, while notmine, with a
// seven-character suffix, is kept. The entry with another base name is also kept, and so is the
// one a live holder locks.
TEST(RewriteBinaryFile, RemovesTheTemporaryFilesOfKilledWritersAndKeepsLiveOnes) {
    TempProgramFolder folder;
    folder.Write("XXTEMPXX.txt.abc123", "left by a killed build");
    folder.Write("XXTEMPXX.txt.notmine", "another name");
    folder.Write("tempfile.cfg.def456", "another rewrite's pattern");
    TemporaryHolder live(folder.path() / "XXTEMPXX.txt.Live42");

    // The target t does not exist yet, so the rewrite creates it.
    ASSERT_TRUE(RewriteBinaryFile(folder.path() / "t", folder.path() / "XXTEMPXX.txt", "new"));
    EXPECT_FALSE(fs::exists(folder.path() / "XXTEMPXX.txt.abc123"));
    for (const char* kept : {"XXTEMPXX.txt.notmine", "tempfile.cfg.def456", "XXTEMPXX.txt.Live42"}) {
        EXPECT_TRUE(fs::exists(folder.path() / kept)) << kept;
    }
    live.Kill();
    // Once its holder is killed, Live42 is removed by the next rewrite.
    ASSERT_TRUE(RewriteBinaryFile(folder.path() / "t", folder.path() / "XXTEMPXX.txt", "newer"));
    EXPECT_FALSE(fs::exists(folder.path() / "XXTEMPXX.txt.Live42"));
    // Three entries remain: t, XXTEMPXX.txt.notmine and tempfile.cfg.def456.
    EXPECT_EQ(EntriesIn(folder.path()), 3u);
}

TEST(ReadWholeFile, SaysWhyAFileCouldNotBeRead) {
    TempProgramFolder folder;
    fs::create_directory(folder.path() / "folder");
    FileFailure failure = testing::FailureOf(ReadWholeFile(folder.path() / "missing"));
    EXPECT_TRUE(failure.missing());
    // A missing file reads as "path: not found".
    EXPECT_EQ(FailureLine(failure), (folder.path() / "missing").string() + ": not found");
    failure = testing::FailureOf(ReadWholeFile(folder.path() / "folder"));
    EXPECT_EQ(failure.cause, "not a regular file");
    EXPECT_FALSE(failure.missing());
#ifndef _WIN32  // Windows folders hold no sockets.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", (folder.path() / "socket").c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    failure = testing::FailureOf(ReadWholeFile(folder.path() / "socket"));
    EXPECT_EQ(failure.cause, "not a regular file");
    close(listener);
#endif
}

TEST(RewriteBinaryFile, KeepsPermissionsAndRewritesWhatALinkPointsTo) {
#ifdef _WIN32
    GTEST_SKIP() << kNoLinks;
#endif
    TempProgramFolder folder;
    fs::create_directory(folder.path() / "real");
    folder.Write("real/presets.cfg", "old");
    // Owner read and write only, so the test can tell whether the rewrite kept the mode.
    fs::permissions(folder.path() / "real" / "presets.cfg", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("real/presets.cfg", folder.path() / "link.cfg");

    // Writing through the link replaces the file it points to and leaves the link in place.
    ASSERT_TRUE(RewriteBinaryFile(folder.path() / "link.cfg", folder.path() / "tmp", "new"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.cfg"));
    EXPECT_EQ(folder.Read("real/presets.cfg"), "new");
    EXPECT_EQ(fs::status(folder.path() / "real" / "presets.cfg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // Only presets.cfg remains in the real folder.
    EXPECT_EQ(EntriesIn(folder.path() / "real"), 1u);
}

TEST(RewriteBinaryFile, ALinkPlantedAtTheOldTemporaryNameIsNotFollowed) {
#ifdef _WIN32
    GTEST_SKIP() << kNoLinks;
#endif
    TempProgramFolder folder;
    folder.Write("victim", "keep me");
    // Each temporary name is first planted as a link to victim. The rewrite still succeeds and
    // writes nothing through the link.
    for (const char* name : {"tmp", "XXTEMPXX.txt", "tempfile.cfg", "t.quorvel-tmp"}) {
        fs::create_symlink(folder.path() / "victim", folder.path() / name);
        ASSERT_TRUE(RewriteBinaryFile(folder.path() / "t", folder.path() / name, "new")) << name;
    }
    EXPECT_EQ(folder.Read("victim"), "keep me");
    EXPECT_EQ(folder.Read("t"), "new");
}

TEST(RewriteTextFile, ReplacesATargetOnAnotherFileSystem) {
#ifdef _WIN32
    GTEST_SKIP() << "no second file system is known to the tests on Windows";
#else
    TempProgramFolder folder;
    if (!OnAnotherFileSystem(folder.path(), kSharedMemory)) GTEST_SKIP() << "no second writable file system";
    // The folder's own name makes the path in shared memory distinct for each test folder.
    const auto elsewhere = fs::path(kSharedMemory) / ("quorvel-test-" + folder.path().filename().string());
    fs::create_directory(elsewhere);
    std::ofstream(elsewhere / "target", std::ios::binary) << "old\r\n";
    // The result, content and entry count are read before remove_all, so the folder in shared
    // memory is removed whatever the checks find.
    const bool replaced = static_cast<bool>(RewriteTextFile(elsewhere / "target", folder.path() / "tmp", {"new"}));
    std::ifstream in(elsewhere / "target", std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t entries = EntriesIn(elsewhere);
    fs::remove_all(elsewhere);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(content, "new\r\n");
    EXPECT_EQ(entries, 1u);
    // The test folder stays empty, so the temporary file was not left there.
    EXPECT_EQ(EntriesIn(folder.path()), 0u);
#endif
}

TEST(RunGuarded, ShowsTheFatalMessageAndReportsTheEnd) {
    testing::MessageRecorder messages;
    const Message fatal{"quorvel.cfg File not Found", "File Error", MessageIcon::Error};
    // RunGuarded gives true when the action returns normally. It gives false when a FatalError is
    // thrown and shows that error's message once.
    EXPECT_TRUE(RunGuarded(messages, [] {}));
    EXPECT_FALSE(RunGuarded(messages, [&] { throw FatalError(fatal); }));
    EXPECT_EQ(messages.shown, std::vector<Message>{fatal});
}

}  // namespace
}  // namespace quorvel

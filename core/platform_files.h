#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#ifndef _WIN32
#include <sys/file.h>
#endif

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

// The file system's promises the program relies on, kept in one place with a
// side for each system: platform_files_posix.cpp and platform_files_win32.cpp.
// Files are open descriptors on both sides (on Windows the C runtime's, over a
// handle opened so that the file may still be renamed or removed while open).
// A failure returns -1 (or false) and leaves its cause in errno.
namespace quorvel::platform {

// A path as the system's calls take it: narrow on POSIX, wide on Windows.
using NativeChar = std::filesystem::path::value_type;

// A path as the program's files hold it (quorvel.ini writes its folders in
// Windows-1252 bytes), and back, for a message that names it. On POSIX a
// path is bytes, taken and given as they stand. On Windows the bytes are
// decoded to the wide path they name there; a character Windows-1252 lacks
// is given back as "?".
std::filesystem::path PathOfText(std::string_view text);
std::string TextOfPath(const std::filesystem::path& path);

// What stands at a path; a link (on Windows any reparse point) is not followed.
// Unknown when it cannot be looked at for another cause than that nothing is there (errno says which).
enum class EntryKind { Missing, RegularFile, Link, Other, Unknown };
EntryKind KindOf(const std::filesystem::path& path);

// Whether this user may write an existing file (errno says why not): as the
// process's effective user on POSIX; on Windows, whether it is not read-only.
bool MayWrite(const std::filesystem::path& file);

// What an open file or a path (links followed) is.
struct FileInfo {
    bool regular = false;
    std::uintmax_t size = 0;
};
bool InfoOf(int fd, FileInfo& info);
bool InfoOf(const std::filesystem::path& path, FileInfo& info);

// Whether fd and path are the one file, path's link not followed.
bool SameFile(int fd, const std::filesystem::path& path);

// Opens an existing file to read; never waits on a FIFO.
int OpenToRead(const std::filesystem::path& path);
// Opens an existing file to read and write in place; never creates it, never waits on a FIFO.
int OpenToUpdate(const std::filesystem::path& path);
// Opens an existing file to read, refusing a link in its place.
int OpenToReadNoLink(const std::filesystem::path& path);
// Creates a new file to write, readable by its owner only; fails when anything
// (a file, a link) stands at path.
int CreateNew(const std::filesystem::path& path);
// Opens a folder so that it can be synced or locked.
int OpenFolder(const NativeChar* path);

ssize_t ReadSome(int fd, void* data, std::size_t size);
ssize_t WriteSome(int fd, const void* data, std::size_t size);
// Reads or writes at an offset, leaving the file position alone.
ssize_t ReadAt(int fd, void* data, std::size_t size, std::uint64_t offset);
ssize_t WriteAt(int fd, const void* data, std::size_t size, std::uint64_t offset);

// Brings a file's bytes (or a folder's entries) to the disk.
int Sync(int fd);
int Close(int fd);
// A second descriptor of the same open file, holding its lock.
int Duplicate(int fd);

// flock(2): an exclusive advisory lock (kLockExclusive), released when the
// last descriptor of the open file closes; with kLockNoWait it fails at once
// (EWOULDBLOCK) when another holds it. Returns 0 or -1.
#ifdef _WIN32
inline constexpr int kLockExclusive = 2;
inline constexpr int kLockNoWait = 4;
#else
inline constexpr int kLockExclusive = LOCK_EX;
inline constexpr int kLockNoWait = LOCK_NB;
#endif
int Flock(int fd, int operation);
// fstat(2) of an open file.
int Status(int fd, struct stat* info);

// A lock for a read-modify-write of file, held by one process at a time
// until ReleaseUpdateLock; -1 when none could be had. On POSIX the file (or,
// while it is missing, its folder) is locked; on Windows a named mutex stands
// for the file, since a file held open there cannot be replaced.
std::intptr_t TakeUpdateLock(const std::filesystem::path& file);
void ReleaseUpdateLock(std::intptr_t lock);

// Puts from in the place of to in one step: to is the old file or the new, never none.
int Replace(const NativeChar* from, const NativeChar* to);
int Remove(const std::filesystem::path& path);

// The permission bits a replacement of file gets: the old file's, or those a
// newly created file would have; and setting them on an open file.
unsigned PermissionsFor(const std::filesystem::path& file);
int SetPermissions(int fd, unsigned permissions);

// The time in the user's time zone.
std::tm LocalTime(std::time_t time);

int ProcessId();

}  // namespace quorvel::platform

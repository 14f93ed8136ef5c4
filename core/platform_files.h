#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>

// The file system's promises the program relies on, kept in one place with a
// side for each system: platform_files_posix.cpp and platform_files_win32.cpp.
// Files are open descriptors on both sides (on Windows the C runtime's, over a
// handle opened so that the file may still be renamed or removed while open).
// A failure returns -1 (or false) and leaves its cause in errno.
namespace quorvel::platform {

// A path as the system's calls take it: narrow on POSIX, wide on Windows.
using NativeChar = std::filesystem::path::value_type;

// What stands at a path; a link (on Windows any reparse point) is not followed.
enum class EntryKind { Missing, RegularFile, Link, Other };
EntryKind KindOf(const std::filesystem::path& path);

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

// An exclusive advisory lock, released when the last descriptor of the open
// file closes. Without wait, fails at once (EWOULDBLOCK) when another holds it.
bool Lock(int fd, bool wait);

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

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "core/platform_files.h"

// Every file is opened through CreateFileW with all three sharing modes, so
// that, as on POSIX, an open file can still be replaced or removed (a reader
// or a lock holder never makes a rewrite fail), and handed to the C runtime
// as a descriptor; reads and writes go to its handle directly.
namespace quorvel::platform {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Locks lie far beyond any file's end: a Windows lock bars other handles from
// the bytes it covers, and readers of the locked file must not be barred.
constexpr DWORD kLockOffsetHigh = 0x40000000;

int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
        case ERROR_LOCK_VIOLATION: return EWOULDBLOCK;
        case ERROR_WRITE_PROTECT: return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_NOT_SAME_DEVICE: return EXDEV;
        case ERROR_DIRECTORY: return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        case ERROR_INVALID_HANDLE: return EBADF;
        case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
        default: return EIO;
    }
}

// Leaves the cause of the last failed Win32 call in errno.
void SetErrno() { errno = ErrnoOf(GetLastError()); }

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

int Open(const wchar_t* path, DWORD access, DWORD disposition, DWORD flags, int crtFlags) {
    HANDLE handle = CreateFileW(path, access, kShareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrno();
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), crtFlags | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) CloseHandle(handle);
    return fd;
}

bool InformationOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& information) {
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &information)) {
        SetErrno();
        return false;
    }
    return true;
}

bool IsFolder(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(handle, &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

DWORD Chunk(std::size_t size) { return static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)); }

// Whether a name that looks like a file is a device: in any folder NUL, CON,
// COM1 and their like name the device, with the attributes of a plain file.
bool IsDevice(const wchar_t* path) {
    const HANDLE handle = CreateFileW(path, 0, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool device = GetFileType(handle) != FILE_TYPE_DISK;
    CloseHandle(handle);
    return device;
}

// The code page of the program's texts, quorvel.ini's among them.
constexpr UINT kTextCodePage = 1252;

}  // namespace

// Windows-1252 has a character for every byte (the five it leaves open are
// taken as the control characters of their number), so nothing fails here.
std::filesystem::path PathOfText(std::string_view text) {
    if (text.empty()) return {};
    std::wstring wide(text.size(), L'\0');
    const int size = static_cast<int>(text.size());
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(kTextCodePage, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::string TextOfPath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) return {};
    std::string text(wide.size(), '\0');
    const int size = static_cast<int>(wide.size());
    text.resize(
        static_cast<std::size_t>(WideCharToMultiByte(kTextCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                                     text.data(), static_cast<int>(text.size()), "?", nullptr)));
    return text;
}

EntryKind KindOf(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        SetErrno();
        return errno == ENOENT ? EntryKind::Missing : EntryKind::Unknown;
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::Link;
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return EntryKind::Other;
    return IsDevice(path.c_str()) ? EntryKind::Other : EntryKind::RegularFile;
}

bool MayWrite(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        SetErrno();
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) == 0) return true;
    errno = EACCES;
    return false;
}

bool InfoOf(int fd, FileInfo& info) {
    const HANDLE handle = HandleOf(fd);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!InformationOf(handle, information)) return false;
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    info.regular = disk && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    info.size = (std::uintmax_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    return true;
}

bool InfoOf(const std::filesystem::path& path, FileInfo& info) {
    const int fd = OpenToRead(path);
    if (fd < 0) return false;
    const bool known = InfoOf(fd, info);
    _close(fd);
    return known;
}

bool SameFile(int fd, const std::filesystem::path& path) {
    const int named =
        Open(path.c_str(), 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, 0);
    if (named < 0) return false;
    BY_HANDLE_FILE_INFORMATION held{};
    BY_HANDLE_FILE_INFORMATION there{};
    const bool same = InformationOf(HandleOf(fd), held) && InformationOf(HandleOf(named), there) &&
                      held.dwVolumeSerialNumber == there.dwVolumeSerialNumber &&
                      held.nFileIndexHigh == there.nFileIndexHigh && held.nFileIndexLow == there.nFileIndexLow;
    _close(named);
    return same;
}

// A folder opens too, so that what is not a file is refused as such rather than as "no permission".
int OpenToRead(const std::filesystem::path& path) {
    return Open(path.c_str(), GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, _O_RDONLY);
}

// A file marked read-only is refused as Windows itself refuses it; Wine would let its owner write it.
int OpenToUpdate(const std::filesystem::path& path) {
    if (!MayWrite(path)) return -1;
    return Open(path.c_str(), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, 0, _O_RDWR);
}

int OpenToReadNoLink(const std::filesystem::path& path) {
    const int fd = Open(path.c_str(), GENERIC_READ, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, _O_RDONLY);
    BY_HANDLE_FILE_INFORMATION information{};
    if (fd >= 0 && (!InformationOf(HandleOf(fd), information) ||
                    (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)) {
        _close(fd);
        errno = ELOOP;
        return -1;
    }
    return fd;
}

// CREATE_NEW fails on anything that stands at path, a link included.
int CreateNew(const std::filesystem::path& path) {
    return Open(path.c_str(), GENERIC_READ | GENERIC_WRITE, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT, _O_RDWR);
}

int OpenFolder(const NativeChar* path) {
    return Open(path, GENERIC_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, _O_RDONLY);
}

ssize_t ReadSome(int fd, void* data, std::size_t size) {
    DWORD done = 0;
    if (ReadFile(HandleOf(fd), data, Chunk(size), &done, nullptr)) return static_cast<ssize_t>(done);
    if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
    SetErrno();
    return -1;
}

ssize_t WriteSome(int fd, const void* data, std::size_t size) {
    DWORD done = 0;
    if (WriteFile(HandleOf(fd), data, Chunk(size), &done, nullptr)) return static_cast<ssize_t>(done);
    SetErrno();
    return -1;
}

ssize_t ReadAt(int fd, void* data, std::size_t size, std::uint64_t offset) {
    DWORD done = 0;
    OVERLAPPED place = At(offset);
    if (ReadFile(HandleOf(fd), data, Chunk(size), &done, &place)) return static_cast<ssize_t>(done);
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    SetErrno();
    return -1;
}

ssize_t WriteAt(int fd, const void* data, std::size_t size, std::uint64_t offset) {
    DWORD done = 0;
    OVERLAPPED place = At(offset);
    if (WriteFile(HandleOf(fd), data, Chunk(size), &done, &place)) return static_cast<ssize_t>(done);
    SetErrno();
    return -1;
}

// A folder's entries need no sync of their own: every replacement is written through.
int Sync(int fd) {
    const HANDLE handle = HandleOf(fd);
    if (IsFolder(handle) || FlushFileBuffers(handle)) return 0;
    SetErrno();
    return -1;
}

int Close(int fd) { return _close(fd); }

int Duplicate(int fd) { return _dup(fd); }

int Flock(int fd, int operation) {
    OVERLAPPED place{};
    place.OffsetHigh = kLockOffsetHigh;
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | ((operation & kLockNoWait) ? LOCKFILE_FAIL_IMMEDIATELY : 0);
    if (LockFileEx(HandleOf(fd), flags, 0, 1, 0, &place)) return 0;
    SetErrno();
    return -1;
}

int Status(int fd, struct stat* info) { return fstat(fd, info); }

// The mutex's name: the file's full path, upper case as Windows compares
// names, hashed (FNV-1a) to fit the length a name may have.
std::intptr_t TakeUpdateLock(const std::filesystem::path& file) {
    std::error_code error;
    std::wstring name = std::filesystem::absolute(file, error).lexically_normal().wstring();
    CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t c : name) hash = (hash ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
    const std::wstring mutexName = L"quorvel-update-" + std::to_wstring(hash);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
    if (!mutex) return -1;
    // An abandoned mutex (its holder was killed) is taken over.
    const DWORD waited = WaitForSingleObject(mutex, INFINITE);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return reinterpret_cast<std::intptr_t>(mutex);
    CloseHandle(mutex);
    return -1;
}

void ReleaseUpdateLock(std::intptr_t lock) {
    if (lock == -1) return;
    const auto mutex = reinterpret_cast<HANDLE>(lock);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

int Replace(const NativeChar* from, const NativeChar* to) {
    if (MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    SetErrno();
    return -1;
}

int Remove(const std::filesystem::path& path) {
    if (DeleteFileW(path.c_str())) return 0;
    SetErrno();
    return -1;
}

// Windows keeps a file's access in its folder's inherited list, which the
// replacement gets as the old file had it; there are no bits to carry over.
unsigned PermissionsFor(const std::filesystem::path&) { return 0; }

int SetPermissions(int, unsigned) { return 0; }

std::tm LocalTime(std::time_t time) {
    std::tm local{};
    localtime_s(&local, &time);
    return local;
}

int ProcessId() { return static_cast<int>(GetCurrentProcessId()); }

}  // namespace quorvel::platform

// The Windows side of the locked update. Windows' byte-range locks are
// mandatory: a lock on the file's bytes would make other players' plain
// reads fail. The lock is taken on one byte far past any file's end, which
// only other lockers see.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform/locked_update.h"
#include "platform/paths.h"
#include "platform/wide_path.h"

namespace sorivane::platform {

namespace {

constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

bool SameFile(HANDLE opened, const std::wstring& path) {
    const HANDLE named = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool same = GetFileInformationByHandle(opened, &a) && GetFileInformationByHandle(named, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
                      a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}

// The file opened and locked, and still the one its name shows (a writer
// that held the lock before has moved a new file over the one opened here).
// *created tells whether this call made the file. Null with errno on failure.
HANDLE OpenLocked(const std::wstring& path, bool* created) {
    for (;;) {
        *created = false;
        // Others may still read, replace and remove it while it is locked.
        const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
            file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
            *created = file != INVALID_HANDLE_VALUE;
        }
        if (file == INVALID_HANDLE_VALUE) {
            errno = os::ErrnoFromLastError();
            return nullptr;
        }
        OVERLAPPED at{};
        at.OffsetHigh = kLockOffsetHigh;
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
            errno = os::ErrnoFromLastError();
            CloseHandle(file);
            return nullptr;
        }
        if (SameFile(file, path)) return file;
        CloseHandle(file);
    }
}

}  // namespace

bool UpdateFileLocked(const std::string& sjisPath, std::size_t maxBytes,
                      const std::function<bool(std::string& bytes)>& change) {
    const FileLocation file = LocateFile(sjisPath);
    const std::wstring path = os::WidePath(file.path);
    bool created = false;
    const HANDLE locked = OpenLocked(path, &created);
    if (locked == nullptr) return false;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(locked), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(locked);
        errno = EMFILE;
        return false;
    }
    std::string bytes;
    bool ok = ReadOpenFile(fd, &bytes, maxBytes);
    if (ok && !change(bytes)) {
        ok = false;
        errno = EINVAL;
    }
    ok = ok && ReplaceFileAt(file, bytes);
    const int failure = errno;
    // The empty file made only to hold the lock goes again when nothing
    // could be written into its place (a full disk).
    if (!ok && created) DeleteFileW(path.c_str());
    _close(fd);  // and with it the lock
    errno = failure;
    return ok;
}

}  // namespace sorivane::platform

// The Windows side of the locked update. Windows refuses to replace a file
// that is open, so the lock cannot be held on the file itself as on Linux:
// it is held on a lock file of its own in the user's temporary folder,
// named after the file's whole path, which every player updating the same
// file opens and locks first. The game's folder gets no extra file.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/locked_update.h"
#include "platform/paths.h"
#include "platform/wide_path.h"

namespace sorivane::platform {

namespace {

// %TEMP%\sorivane-HASH.lock for the file at path (compared without case,
// as Windows names are).
std::wstring LockFileFor(const std::wstring& path) {
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return {};
    std::wstring full(path);
    wchar_t resolved[4096];
    const DWORD resolvedLength = GetFullPathNameW(path.c_str(), 4096, resolved, nullptr);
    if (resolvedLength > 0 && resolvedLength < 4096) full.assign(resolved, resolvedLength);
    CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    std::uint64_t hash = 1469598103934665603ull;
    for (wchar_t c : full) {
        hash ^= static_cast<std::uint16_t>(c);
        hash *= 1099511628211ull;
    }
    wchar_t name[40];
    std::swprintf(name, 40, L"sorivane-%016llx.lock", static_cast<unsigned long long>(hash));
    return std::wstring(folder, length) + name;
}

}  // namespace

bool UpdateFileLocked(const std::string& sjisPath, std::size_t maxBytes,
                      const std::function<bool(std::string& bytes)>& change) {
    const FileLocation file = LocateFile(sjisPath);
    const std::wstring lockPath = LockFileFor(os::WidePath(file.path));
    if (lockPath.empty()) {
        errno = ENOENT;
        return false;
    }
    const HANDLE lock = CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock == INVALID_HANDLE_VALUE) {
        errno = os::ErrnoFromLastError();
        return false;
    }
    OVERLAPPED whole{};
    if (!LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
        errno = os::ErrnoFromLastError();
        CloseHandle(lock);
        return false;
    }
    std::string bytes;
    // A file not there yet is an empty one.
    bool ok = ReadWholeFile(sjisPath, &bytes, maxBytes) || errno == ENOENT;
    if (ok && !change(bytes)) {
        ok = false;
        errno = EINVAL;
    }
    ok = ok && ReplaceFileAt(file, bytes);
    const int failure = errno;
    UnlockFileEx(lock, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(lock);
    errno = failure;
    return ok;
}

}  // namespace sorivane::platform

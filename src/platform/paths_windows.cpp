// The Windows side of the paths: whole paths through the wide-character
// file calls, MoveFileExW with write-through for atomic replacement and
// GetModuleFileNameW for the executable. Windows refuses to rename a
// folder while a program inside it runs, so no folder handle is held.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/paths_system.h"
#include "platform/wide_path.h"

namespace sorivane::platform {

namespace os {

const int kWorkingFolder = -1;

int OpenFolder(const std::string&) { return -1; }

void CloseFolder(int) {}

std::string ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::string();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string utf8 = Utf8FromWide(path);
    for (char& c : utf8) {
        if (c == '\\') c = '/';
    }
    return utf8;
}

}  // namespace os

namespace {

using os::ErrnoFromLastError;
using os::WidePath;

// Sets errno from GetLastError() and gives false, for the failure paths.
bool Fail() {
    errno = ErrnoFromLastError();
    return false;
}

// Readers let others write, rename over and delete the file, as on Linux:
// a save replaced while another player reads it must not fail.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool WriteAll(HANDLE file, std::string_view bytes) {
    if (os::InjectedWriteError() != 0) {
        errno = os::InjectedWriteError();
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return Fail();
        done += written;
    }
    return true;
}

// The folder part of a whole path ("." when it has none) and its file name.
void SplitPath(const std::string& path, std::string* folder, std::string* name) {
    const std::size_t slash = path.rfind('/');
    *folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

HANDLE CreateTemporaryFile(const std::string& folder, std::string* path) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *path = folder + "/" + os::TemporaryName(GetCurrentProcessId(), counter.fetch_add(1));
        const HANDLE file = CreateFileW(WidePath(*path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool ProcessIsGone(long long pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool gone = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    CloseHandle(process);
    return gone;
}

}  // namespace

// Symbolic links are rare on Windows and need rights to make; the file
// system follows them by itself when a file is opened or replaced.
FileLocation FollowLinks(FileLocation file) { return file; }

bool EnsureSaveDir() {
    const std::wstring save = WidePath(LocateFile(SaveDir()).path);
    if (CreateDirectoryW(save.c_str(), nullptr)) return true;
    const int failure = ErrnoFromLastError();
    const DWORD attributes = GetFileAttributesW(save.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
    errno = failure == EEXIST ? ENOTDIR : failure;
    return false;
}

bool PathExists(const std::string& sjisPath) {
    if (GetFileAttributesW(WidePath(LocateFile(sjisPath).path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

std::optional<FileStamp> StampOf(const std::string& sjisPath) {
    const HANDLE file = CreateFileW(WidePath(LocateFile(sjisPath).path).c_str(), 0, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    if (!known) return std::nullopt;
    // 100-nanosecond steps since 1601.
    constexpr std::int64_t kSteps1601To1970 = 116444736000000000LL;
    const std::int64_t steps =
        ((static_cast<std::int64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) | info.ftLastWriteTime.dwLowDateTime) -
        kSteps1601To1970;
    FileStamp stamp;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    stamp.modifiedSeconds = steps / 10000000;
    stamp.modifiedNanoseconds = (steps % 10000000) * 100;
    return stamp;
}

void RemoveAbandonedTemporariesIn(int, const std::string& folderPath) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(WidePath(folderPath + "/.sorivane-*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> abandoned;
    do {
        const long long owner = os::TemporaryOwner(os::Utf8FromWide(found.cFileName));
        if (owner <= 0 || owner == static_cast<long long>(GetCurrentProcessId())) continue;
        if (ProcessIsGone(owner)) abandoned.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::wstring& name : abandoned) DeleteFileW((WidePath(folderPath) + L"\\" + name).c_str());
}

bool ReplaceFileAt(FileLocation file, std::string_view bytes) {
    const std::string& target = file.path;
    if (target.empty() || target.back() == '/') {  // names a folder, not a file
        errno = EISDIR;
        return false;
    }
    std::string folder;
    std::string name;
    SplitPath(target, &folder, &name);
    const std::wstring wideTarget = WidePath(target);
    // MoveFileExW would go past a file the user made read-only; the
    // platform's own writes refuse such a file, and so does this one.
    const DWORD attributes = GetFileAttributesW(wideTarget.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        errno = EACCES;
        return false;
    }
    std::string temporary;
    const HANDLE out = CreateTemporaryFile(folder, &temporary);
    if (out == INVALID_HANDLE_VALUE) return Fail();
    bool ok = WriteAll(out, bytes) && (FlushFileBuffers(out) || Fail());
    int failure = ok ? 0 : errno;
    CloseHandle(out);
    const std::wstring wideTemporary = WidePath(temporary);
    if (ok && !MoveFileExW(wideTemporary.c_str(), wideTarget.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        failure = ErrnoFromLastError();
    }
    if (!ok) {
        DeleteFileW(wideTemporary.c_str());
        errno = failure;
    }
    return ok;
}

namespace {

// A game file opened for reading whole; INVALID_HANDLE_VALUE with errno
// when it cannot be.
HANDLE OpenForReading(const std::string& sjisPath) {
    const std::wstring path = WidePath(LocateFile(sjisPath).path);
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    // A folder opens only with backup semantics; say what it is.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EISDIR;
    } else {
        Fail();
    }
    return INVALID_HANDLE_VALUE;
}

// The size of the open file; false with errno when it is no file on a disk
// (a pipe or device would block or never end).
bool DiskFileSize(HANDLE file, std::size_t* size) {
    if (GetFileType(file) != FILE_TYPE_DISK) {
        errno = EINVAL;
        return false;
    }
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(file, &length)) return Fail();
    *size = static_cast<std::size_t>(length.QuadPart);
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& sjisPath, std::string* bytes, std::size_t maxBytes) {
    if (bytes == nullptr) return false;
    const HANDLE file = OpenForReading(sjisPath);
    if (file == INVALID_HANDLE_VALUE) return false;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        errno = EMFILE;
        return false;
    }
    const bool ok = ReadOpenFile(fd, bytes, maxBytes);
    const int failure = errno;
    _close(fd);
    errno = failure;
    return ok;
}

bool ReadOpenFile(int fd, std::string* bytes, std::size_t maxBytes) {
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (file == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return false;
    }
    std::size_t size = 0;
    if (!DiskFileSize(file, &size)) return false;
    if (size > maxBytes) {
        errno = EFBIG;
        return false;
    }
    std::string content;
    content.reserve(size);
    char buffer[65536];
    for (;;) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(content.size());
        at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(content.size()) >> 32);
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            return Fail();
        }
        if (got == 0) break;
        content.append(buffer, got);
        if (content.size() > maxBytes) {
            errno = EFBIG;
            return false;
        }
    }
    *bytes = std::move(content);
    return true;
}

bool ReadWholeFileInto(const std::string& sjisPath, const std::function<char*(std::size_t)>& place,
                       std::size_t* size) {
    const HANDLE file = OpenForReading(sjisPath);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::size_t wanted = 0;
    bool ok = DiskFileSize(file, &wanted);
    char* into = ok ? place(wanted) : nullptr;
    if (ok && into == nullptr) {
        errno = ENOMEM;
        ok = false;
    }
    std::size_t done = 0;
    while (ok && done < wanted) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(done);
        at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(done) >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wanted - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file, into + done, chunk, &got, &at)) {
            if (GetLastError() != ERROR_HANDLE_EOF) ok = Fail();
            break;
        }
        if (got == 0) break;
        done += got;
    }
    CloseHandle(file);
    if (ok) *size = done;
    return ok;
}

std::FILE* OpenRegularFile(const std::string& sjisPath) {
    // Opened as the other readers are (_wfopen would refuse others the
    // rename over it or its deletion); a folder does not open this way.
    const HANDLE file = CreateFileW(WidePath(NativePath(sjisPath)).c_str(), GENERIC_READ, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "rb");
    if (stream == nullptr) _close(fd);
    return stream;
}

std::optional<std::int64_t> RegularFileSize(const std::string& sjisPath) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!GetFileAttributesExW(WidePath(NativePath(sjisPath)).c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
}

}  // namespace sorivane::platform

/*
 * Converts paths between the player's UTF-8 and Windows' UTF-16, and turns the last Windows error
 * into an errno value. Both conversions call the system twice, first to measure and then to fill a
 * string of that size.
 */
#include "platform/wide_path.h"

#include <windows.h>

#include <cerrno>

namespace sorivane::platform::os {

std::wstring WidePath(std::string_view utf8Path) {
    std::wstring wide;
    // MultiByteToWideChar treats a length of 0 as an error, so empty text returns before the call.
    if (utf8Path.empty()) return wide;
    const int size = static_cast<int>(utf8Path.size());
    // With an explicit size no terminating null is counted, so length covers the text alone.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8Path.data(), size, nullptr, 0);
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, utf8Path.data(), size, wide.data(), length);
    for (wchar_t& c : wide) {
        if (c == L'/') c = L'\\';
    }
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
    std::string utf8;
    if (wide.empty()) return utf8;
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// Call it straight after the failing call, since another Windows call may overwrite the thread's
// last error.
int ErrnoFromLastError() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        default:
            return EIO;
    }
}

}  // namespace sorivane::platform::os

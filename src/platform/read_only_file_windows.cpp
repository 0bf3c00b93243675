// The Windows side of a file read by position: the file's handle, kept as a
// C runtime descriptor in fd_, read with ReadFile at an explicit offset.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/read_only_file.h"
#include "platform/wide_path.h"

namespace sorivane::platform {

std::shared_ptr<const ReadOnlyFile> ReadOnlyFile::Open(const std::string& nativePath) {
    // Others may still replace or delete the file, as on Linux.
    const HANDLE file = CreateFileW(os::WidePath(nativePath).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX) {
        CloseHandle(file);
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    return std::shared_ptr<const ReadOnlyFile>(new ReadOnlyFile(fd, static_cast<std::size_t>(size.QuadPart)));
}

ReadOnlyFile::~ReadOnlyFile() { _close(fd_); }

bool ReadOnlyFile::CopyOut(std::size_t offset, std::size_t size, std::vector<unsigned char>* out) const {
    out->clear();
    if (offset > size_ || size > size_ - offset) return false;
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
    out->resize(size);
    std::size_t done = 0;
    while (done < size) {
        // Each read names its own offset, so threads reading the same file
        // do not disturb each other.
        OVERLAPPED at{};
        const unsigned long long position = offset + done;
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, std::size_t{1} << 30));
        DWORD got = 0;
        // Nothing read: the file ends before the range does (it was cut short).
        if (!ReadFile(file, out->data() + done, want, &got, &at) || got == 0) {
            out->clear();
            return false;
        }
        done += got;
    }
    return true;
}

}  // namespace sorivane::platform

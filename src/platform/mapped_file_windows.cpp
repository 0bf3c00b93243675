// The Windows side of a mapped file: a file mapping for the view, and the
// file's own handle (as a C runtime descriptor in fd_) for CopyOut's reads.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/mapped_file.h"
#include "platform/wide_path.h"

namespace sorivane::platform {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& nativePath) {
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
    const unsigned char* data = nullptr;
    if (size.QuadPart > 0) {
        const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (mapping == nullptr) {
            CloseHandle(file);
            return nullptr;
        }
        // The view keeps the mapping alive by itself.
        data = static_cast<const unsigned char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
        CloseHandle(mapping);
        if (data == nullptr) {
            CloseHandle(file);
            return nullptr;
        }
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        if (data != nullptr) UnmapViewOfFile(data);
        CloseHandle(file);
        return nullptr;
    }
    return std::shared_ptr<const MappedFile>(new MappedFile(fd, data, static_cast<std::size_t>(size.QuadPart)));
}

MappedFile::~MappedFile() {
    if (data_ != nullptr) UnmapViewOfFile(data_);
    _close(fd_);
}

bool MappedFile::CopyOut(std::size_t offset, std::size_t size, std::vector<unsigned char>* out) const {
    if (offset > size_ || size > size_ - offset) return false;
    const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
    out->resize(size);
    std::size_t done = 0;
    while (done < size) {
        const std::uint64_t at = offset + done;
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        DWORD got = 0;
        // Nothing read: the file ends before the entry does (it was cut short).
        if (!ReadFile(file, out->data() + done, chunk, &got, &where) || got == 0) {
            out->clear();
            return false;
        }
        done += got;
    }
    return true;
}

}  // namespace sorivane::platform

/*
 * Holds one POSIX descriptor per object, opened and measured once, from which CopyOut fills
 * buffers without moving a shared file offset.
 */
#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sorivane::platform {

std::shared_ptr<const ReadOnlyFile> ReadOnlyFile::Open(const std::string& nativePath) {
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    // Asking the open descriptor rather than the path makes the type check and the size describe
    // the very file later read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<const ReadOnlyFile>(new ReadOnlyFile(fd, static_cast<std::size_t>(info.st_size)));
}

ReadOnlyFile::~ReadOnlyFile() { ::close(fd_); }

bool ReadOnlyFile::CopyOut(std::size_t offset, std::size_t size, std::vector<unsigned char>* out) const {
    out->clear();
    // Subtracting avoids a wrapping offset + size: with size_ 10, offset 8 allows up to 2 bytes.
    if (offset > size_ || size > size_ - offset) return false;
    out->resize(size);
    std::size_t done = 0;
    while (done < size) {
        // pread may give fewer bytes than asked, so each turn resumes at offset + done.
        const ssize_t got = ::pread(fd_, out->data() + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        // 0: the file ends before the range does (it was cut short).
        if (got <= 0) {
            out->clear();
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace sorivane::platform

/*
 * Reads whole files through POSIX calls and hands writes to the platform's replace function,
 * turning failures into text for the caller to print. Both functions return a bool and fill *error
 * only on failure.
 */
#include "support/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/paths.h"

namespace sorivane::tools {
namespace {

std::string Reason(const char* what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string* bytes, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = Reason("cannot open", errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file";
        ::close(fd);
        return false;
    }
    bytes->clear();
    // The size is just a hint for the allocation; the loop reads until read() returns 0. A
    // 150000-byte file may arrive as 65536, 65536 and 18928 bytes.
    bytes->reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            *error = Reason("cannot read", errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        bytes->append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes, std::string* error) {
    // The reason is taken from errno, so nothing that could change it may run between this call
    // and the next line.
    if (platform::ReplaceNativeFile(path, bytes)) return true;
    *error = Reason("cannot write", errno);
    return false;
}

}  // namespace sorivane::tools

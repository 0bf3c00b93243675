#include "platform/locked_update.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/paths.h"

namespace sorivane::platform {

namespace {

// The file opened and locked, and still the one its name shows: a writer
// that held the lock before has renamed a new file over the one opened
// here, and that new file is the one to lock. Each retry means another
// player finished a write, so this ends. -1 with errno on failure.
int OpenLocked(const FileLocation& file) {
    for (;;) {
        const int fd = openat(file.folder, file.path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return -1;
        int locked;
        do {
            locked = flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        struct stat opened;
        struct stat named;
        const bool same = locked == 0 && fstat(fd, &opened) == 0 &&
                          fstatat(file.folder, file.path.c_str(), &named, 0) == 0;
        if (same && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) return fd;
        const int failure = errno;
        close(fd);
        if (!same) {
            errno = failure;
            return -1;
        }
    }
}

}  // namespace

bool UpdateFileLocked(const std::string& sjisPath, std::size_t maxBytes,
                      const std::function<bool(std::string& bytes)>& change) {
    const FileLocation file = FollowLinks(LocateFile(sjisPath));
    const int fd = OpenLocked(file);
    if (fd < 0) return false;
    std::string bytes;
    bool ok = ReadOpenFile(fd, &bytes, maxBytes);
    if (ok && !change(bytes)) {
        ok = false;
        errno = EINVAL;
    }
    ok = ok && ReplaceFileAt(file, bytes);
    const int failure = errno;
    close(fd);  // and with it the lock
    errno = failure;
    return ok;
}

}  // namespace sorivane::platform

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
// here (or removed the empty file it made), and that file is the one to
// lock. Each retry means another player finished with the file, so this
// ends. *created tells whether this call made the file. -1 with errno on
// failure.
int OpenLocked(const FileLocation& file, bool* created) {
    for (;;) {
        *created = false;
        int fd = openat(file.folder, file.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            fd = openat(file.folder, file.path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno == EEXIST) continue;
            *created = fd >= 0;
        }
        if (fd < 0) return -1;
        int locked;
        do {
            locked = flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int failure = errno;
            close(fd);
            errno = failure;
            return -1;
        }
        struct stat opened;
        struct stat named;
        if (fstat(fd, &opened) == 0 && fstatat(file.folder, file.path.c_str(), &named, 0) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            return fd;
        }
        close(fd);
    }
}

}  // namespace

bool UpdateFileLocked(const std::string& sjisPath, std::size_t maxBytes,
                      const std::function<bool(std::string& bytes)>& change) {
    const FileLocation file = FollowLinks(LocateFile(sjisPath));
    bool created = false;
    const int fd = OpenLocked(file, &created);
    if (fd < 0) return false;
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
    if (!ok && created) unlinkat(file.folder, file.path.c_str(), 0);
    close(fd);  // and with it the lock
    errno = failure;
    return ok;
}

}  // namespace sorivane::platform

// The POSIX side of the paths: folders held open, *at() calls relative to
// them, rename for atomic replacement and /proc for the executable.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/paths_system.h"

namespace sorivane::platform {

namespace os {

const int kWorkingFolder = AT_FDCWD;

int OpenFolder(const std::string& native) {
    return open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void CloseFolder(int folder) { close(folder); }

std::string ExecutablePath() {
    std::string link(512, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", link.data(), link.size());
        if (length < 0) return std::string();
        if (static_cast<std::size_t>(length) < link.size()) {
            link.resize(static_cast<std::size_t>(length));
            return link;
        }
        link.resize(link.size() * 2);
    }
}

}  // namespace os

namespace {

using os::InjectedWriteError;
using os::TemporaryName;
using os::TemporaryOwner;

bool WriteAll(int fd, std::string_view bytes) {
    if (InjectedWriteError() != 0) {
        errno = InjectedWriteError();
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// A fresh file in folder that nobody else uses; -1 when none can be made.
// Its name, .sorivane-PID-N.tmp, says which process made it.
int CreateTemporaryFile(int folder, std::string* name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = TemporaryName(getpid(), counter.fetch_add(1));
        const int fd = openat(folder, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

FileLocation FollowLinks(FileLocation file) {
    // As the kernel does, give up after 40 links (a loop).
    for (int hop = 0; hop < 40; ++hop) {
        std::string link(4096, '\0');
        const ssize_t length = readlinkat(file.folder, file.path.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return file;
        link.resize(static_cast<std::size_t>(length));
        if (link.front() == '/') {
            file = FileLocation{AT_FDCWD, link};
            continue;
        }
        const std::size_t slash = file.path.rfind('/');
        file.path = slash == std::string::npos ? link : file.path.substr(0, slash + 1) + link;
    }
    return file;
}

bool EnsureSaveDir() {
    const FileLocation save = LocateFile(SaveDir());
    if (mkdirat(save.folder, save.path.c_str(), 0777) == 0) return true;
    const int failure = errno;
    struct stat info;
    if (fstatat(save.folder, save.path.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode)) return true;
    errno = failure == EEXIST ? ENOTDIR : failure;
    return false;
}

bool PathExists(const std::string& sjisPath) {
    const FileLocation file = LocateFile(sjisPath);
    struct stat info;
    if (fstatat(file.folder, file.path.c_str(), &info, 0) == 0) return true;
    return errno != ENOENT && errno != ENOTDIR;
}

std::optional<FileStamp> StampOf(const std::string& sjisPath) {
    const FileLocation file = LocateFile(sjisPath);
    struct stat info;
    if (fstatat(file.folder, file.path.c_str(), &info, 0) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

void RemoveAbandonedTemporariesIn(int base, const std::string& folderPath) {
    const int folder = openat(base, folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    DIR* dir = fdopendir(folder);
    if (dir == nullptr) {
        close(folder);
        return;
    }
    std::vector<std::string> abandoned;
    while (const dirent* entry = readdir(dir)) {
        const long long owner = TemporaryOwner(entry->d_name);
        if (owner <= 0 || owner == getpid()) continue;
        // Only a process that is gone has certainly given its file up.
        if (kill(static_cast<pid_t>(owner), 0) == -1 && errno == ESRCH) abandoned.emplace_back(entry->d_name);
    }
    for (const std::string& name : abandoned) unlinkat(dirfd(dir), name.c_str(), 0);
    closedir(dir);
}

bool ReplaceFileAt(FileLocation file, std::string_view bytes) {
    // A link is followed: the file it points to is replaced, the link stays.
    file = FollowLinks(std::move(file));
    const std::string& target = file.path;
    const std::size_t slash = target.rfind('/');
    if (target.empty() || slash + 1 == target.size()) {  // names a folder, not a file
        errno = EISDIR;
        return false;
    }
    std::string folderPath = ".";
    if (slash != std::string::npos) folderPath = slash == 0 ? "/" : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const int folder = openat(file.folder, folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;

    // The rename would go past a file the user made read-only; the
    // platform's own writes refuse such a file, and so does this one.
    if (faccessat(folder, name.c_str(), F_OK, 0) == 0 && faccessat(folder, name.c_str(), W_OK, 0) != 0) {
        close(folder);
        errno = EACCES;
        return false;
    }

    std::string temporary;
    const int fd = CreateTemporaryFile(folder, &temporary);
    if (fd < 0) {
        const int failure = errno;
        close(folder);
        errno = failure;
        return false;
    }

    // A replaced file keeps its permissions (a read-only setting stays so).
    struct stat old;
    bool ok = true;
    if (fstatat(folder, name.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode)) {
        ok = fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, bytes) && fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        unlinkat(folder, temporary.c_str(), 0);
        close(folder);
        errno = failure;
        return false;
    }
    fsync(folder);
    close(folder);
    return true;
}

namespace {

// A game file opened for reading whole; -1 with errno when it cannot be.
// Only regular files are read (RegularFileSize): a FIFO or device under a
// game file's name would block or never end, and opening without blocking
// keeps a FIFO from waiting for a writer before it can be refused.
int OpenForReading(const std::string& sjisPath) {
    const FileLocation file = LocateFile(sjisPath);
    return openat(file.folder, file.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// The size of the open file; false with errno when it is no regular file.
bool RegularFileSize(int fd, std::size_t* size) {
    struct stat info;
    if (fstat(fd, &info) != 0) return false;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    *size = static_cast<std::size_t>(info.st_size);
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& sjisPath, std::string* bytes, std::size_t maxBytes) {
    if (bytes == nullptr) return false;
    const int fd = OpenForReading(sjisPath);
    if (fd < 0) return false;
    const bool ok = ReadOpenFile(fd, bytes, maxBytes);
    const int failure = errno;
    close(fd);
    errno = failure;
    return ok;
}

bool ReadOpenFile(int fd, std::string* bytes, std::size_t maxBytes) {
    std::size_t size = 0;
    if (!RegularFileSize(fd, &size)) return false;
    if (size > maxBytes) {
        errno = EFBIG;
        return false;
    }
    std::string content;
    content.reserve(size);
    char buffer[65536];
    for (;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, static_cast<off_t>(content.size()));
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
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
    const int fd = OpenForReading(sjisPath);
    if (fd < 0) return false;
    std::size_t wanted = 0;
    bool ok = RegularFileSize(fd, &wanted);
    char* into = ok ? place(wanted) : nullptr;
    if (ok && into == nullptr) {
        errno = ENOMEM;
        ok = false;
    }
    std::size_t done = 0;
    while (ok && done < wanted) {
        const ssize_t got = pread(fd, into + done, wanted - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    const int failure = errno;
    close(fd);
    errno = failure;
    if (ok) *size = done;
    return ok;
}

std::FILE* OpenRegularFile(const std::string& sjisPath) {
    const std::string path = NativePath(sjisPath);
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    return std::fopen(path.c_str(), "rb");
}

std::optional<std::int64_t> RegularFileSize(const std::string& sjisPath) {
    struct stat info {};
    if (stat(NativePath(sjisPath).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(info.st_size);
}

}  // namespace sorivane::platform

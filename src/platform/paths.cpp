#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/sjis.h"

namespace sorivane::platform {

namespace {

// The executable's folder, worked out once per process, and the folder put
// in its place by the player's --game option or by a test.
// Each is kept twice: as the engine path that game names are joined to, and
// as the file-system folder that engine path stands for. The folder may hold
// characters that Shift-JIS lacks (é, emoji), which the engine form cannot
// carry, so the file-system form is never rebuilt from the engine form.
// The folder is also held open from the moment it is known, and the player's
// files are written relative to that handle: a game folder renamed or moved
// while the game runs still receives its saves.
struct GameFolderPaths {
    std::string engine;
    std::string native;
    int fd = -1;
};

int OpenFolder(const std::string& native) {
    return open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void CloseFolder(GameFolderPaths& folder) {
    if (folder.fd >= 0) close(folder.fd);
    folder.fd = -1;
}

struct ExeFolderState {
    GameFolderPaths fromProcess;
    bool computed = false;
    GameFolderPaths forTesting;
};

ExeFolderState& ExeFolder() {
    static ExeFolderState state;
    return state;
}

std::string ReadExecutablePath() {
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


// Tests make writes fail as a full or read-only disk would.
int& InjectedWriteError() {
    static int error = 0;
    return error;
}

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

constexpr std::string_view kTemporaryPrefix = ".sorivane-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// A fresh file in folder that nobody else uses; -1 when none can be made.
// Its name, .sorivane-PID-N.tmp, says which process made it.
int CreateTemporaryFile(int folder, std::string* name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" +
                std::to_string(counter.fetch_add(1)) + std::string(kTemporarySuffix);
        const int fd = openat(folder, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The process id in a temporary file's name, or 0 when the name is not one.
pid_t TemporaryOwner(std::string_view name) {
    if (name.size() <= kTemporaryPrefix.size() + kTemporarySuffix.size() ||
        name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix) {
        return 0;
    }
    name = name.substr(kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == name.size()) return 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i != dash && (name[i] < '0' || name[i] > '9')) return 0;
    }
    pid_t pid = 0;
    for (std::size_t i = 0; i < dash; ++i) pid = pid * 10 + (name[i] - '0');
    return pid;
}

GameFolderPaths FoldersOfExecutable(std::string_view nativeExePath) {
    GameFolderPaths folders;
    folders.engine = FolderOfExecutable(nativeExePath);
    if (nativeExePath.empty()) {
        folders.native = ".";
        return folders;
    }
    const std::size_t slash = nativeExePath.rfind('/');
    folders.native = std::string(nativeExePath.substr(0, slash == std::string_view::npos ? 0 : slash));
    return folders;
}

const GameFolderPaths& CurrentGameFolder() {
    ExeFolderState& state = ExeFolder();
    if (!state.forTesting.engine.empty()) return state.forTesting;
    if (!state.computed) {
        state.fromProcess = FoldersOfExecutable(ReadExecutablePath());
        state.fromProcess.fd = OpenFolder(state.fromProcess.native);
        state.computed = true;
    }
    return state.fromProcess;
}

// Shift-JIS to UTF-8 and backslashes to slashes, with no game folder in it.
std::string ConvertEnginePath(std::string_view sjisPath) {
    // In UTF-8 the byte 0x5C is never part of another character, so the
    // backslashes can be replaced after the conversion without a byte rule.
    std::string native = SjisToUtf8(sjisPath);
    for (char& c : native) {
        if (c == '\\') c = '/';
    }
    return native;
}

}  // namespace

std::string NativePath(std::string_view sjisPath) {
    // A path below the game folder keeps that folder's own file-system name;
    // only the part after it came from the game's files.
    const GameFolderPaths& game = CurrentGameFolder();
    const std::string_view root = game.engine;
    if (!root.empty() && sjisPath.substr(0, root.size()) == root &&
        (sjisPath.size() == root.size() || sjisPath[root.size()] == '\\')) {
        return game.native + ConvertEnginePath(sjisPath.substr(root.size()));
    }
    return ConvertEnginePath(sjisPath);
}

std::string FolderOfExecutable(std::string_view nativeExePath) {
    // Without /proc the game is looked for in the working folder.
    if (nativeExePath.empty()) return ".";
    std::string sjis = Utf8ToSjis(nativeExePath);
    // '/' (0x2F) is never the second byte of a double-byte character.
    for (char& c : sjis) {
        if (c == '/') c = '\\';
    }
    const std::size_t cut = FindLastBackslash(sjis);
    if (cut != std::string::npos) sjis.resize(cut);
    return sjis;
}

const std::string& ExeDir() {
    return CurrentGameFolder().engine;
}

void UseGameFolder(std::string_view nativeFolder) {
    std::string folder(nativeFolder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The folder stands where an executable's folder would, held open as
    // that one is.
    GameFolderPaths& game = ExeFolder().forTesting;
    CloseFolder(game);
    game = FoldersOfExecutable(folder + "/sorivane");
    game.fd = OpenFolder(game.native);
}

void SetExeDirForTesting(const std::string& sjisFolder) {
    GameFolderPaths& testing = ExeFolder().forTesting;
    CloseFolder(testing);
    testing = GameFolderPaths{sjisFolder, ConvertEnginePath(sjisFolder)};
    if (!sjisFolder.empty()) testing.fd = OpenFolder(testing.native);
}

void SetExecutableForTesting(std::string_view nativeExePath) {
    GameFolderPaths& testing = ExeFolder().forTesting;
    CloseFolder(testing);
    testing = FoldersOfExecutable(nativeExePath);
    if (!nativeExePath.empty()) testing.fd = OpenFolder(testing.native);
}

void SetWriteErrorForTesting(int error) { InjectedWriteError() = error; }

FileLocation LocateFile(std::string_view sjisPath) {
    const GameFolderPaths& game = CurrentGameFolder();
    const std::string_view root = game.engine;
    if (game.fd >= 0 && !root.empty() && sjisPath.substr(0, root.size()) == root &&
        (sjisPath.size() == root.size() || sjisPath[root.size()] == '\\')) {
        std::string rest = ConvertEnginePath(sjisPath.substr(root.size()));
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        return FileLocation{game.fd, rest.empty() ? std::string(".") : rest};
    }
    return FileLocation{AT_FDCWD, NativePath(sjisPath)};
}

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

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    path.push_back('\\');
    path.append(name);
    return path;
}

std::string SaveDir() {
    return JoinPath(ExeDir(), "savedata");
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

void RemoveAbandonedTemporaries(const std::string& sjisFolder) {
    const FileLocation place = LocateFile(sjisFolder);
    RemoveAbandonedTemporariesIn(place.folder, place.path);
}

void RemoveAbandonedTemporariesBeside(const std::string& sjisFile) {
    const FileLocation file = FollowLinks(LocateFile(sjisFile));
    const std::size_t slash = file.path.rfind('/');
    std::string folder = ".";
    if (slash != std::string::npos) folder = slash == 0 ? "/" : file.path.substr(0, slash);
    RemoveAbandonedTemporariesIn(file.folder, folder);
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
        const pid_t owner = TemporaryOwner(entry->d_name);
        if (owner <= 0 || owner == getpid()) continue;
        // Only a process that is gone has certainly given its file up.
        if (kill(owner, 0) == -1 && errno == ESRCH) abandoned.emplace_back(entry->d_name);
    }
    for (const std::string& name : abandoned) unlinkat(dirfd(dir), name.c_str(), 0);
    closedir(dir);
}

bool ReplaceFile(const std::string& sjisPath, std::string_view bytes) {
    return ReplaceFileAt(LocateFile(sjisPath), bytes);
}

bool ReplaceNativeFile(const std::string& target, std::string_view bytes) {
    return ReplaceFileAt(FileLocation{AT_FDCWD, target}, bytes);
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

bool ReadWholeFile(const std::string& sjisPath, std::string* bytes, std::size_t maxBytes) {
    if (bytes == nullptr) return false;
    const FileLocation file = LocateFile(sjisPath);
    // Only regular files: a FIFO or device under a game file's name would
    // block or never end (opening without blocking keeps a FIFO from
    // waiting for a writer before it can be refused).
    const int fd = openat(file.folder, file.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool ok = ReadOpenFile(fd, bytes, maxBytes);
    const int failure = errno;
    close(fd);
    errno = failure;
    return ok;
}

bool ReadOpenFile(int fd, std::string* bytes, std::size_t maxBytes) {
    struct stat info;
    if (fstat(fd, &info) != 0) return false;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        errno = EFBIG;
        return false;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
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

}  // namespace sorivane::platform

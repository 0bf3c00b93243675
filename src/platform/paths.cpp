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

// The executable's folder, worked out once per process, and the folder tests
// put in its place.
// Each is kept twice: as the engine path that game names are joined to, and
// as the file-system folder that engine path stands for. The folder may hold
// characters that Shift-JIS lacks (é, emoji), which the engine form cannot
// carry, so the file-system form is never rebuilt from the engine form.
struct GameFolderPaths {
    std::string engine;
    std::string native;
};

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


bool WriteAll(int fd, std::string_view bytes) {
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
int CreateTemporaryFile(const std::string& folder, std::string* path) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *path = folder + "/" + std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" +
                std::to_string(counter.fetch_add(1)) + std::string(kTemporarySuffix);
        const int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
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

void SetExeDirForTesting(const std::string& sjisFolder) {
    ExeFolder().forTesting = GameFolderPaths{sjisFolder, ConvertEnginePath(sjisFolder)};
}

void SetExecutableForTesting(std::string_view nativeExePath) {
    ExeFolder().forTesting = FoldersOfExecutable(nativeExePath);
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
    const std::string native = NativePath(SaveDir());
    if (mkdir(native.c_str(), 0777) == 0) return true;
    struct stat info;
    return stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& sjisPath) {
    struct stat info;
    if (stat(NativePath(sjisPath).c_str(), &info) == 0) return true;
    return errno != ENOENT && errno != ENOTDIR;
}

std::optional<FileStamp> StampOf(const std::string& sjisPath) {
    struct stat info;
    if (stat(NativePath(sjisPath).c_str(), &info) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

void RemoveAbandonedTemporaries(const std::string& sjisFolder) {
    const std::string folder = NativePath(sjisFolder);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> abandoned;
    while (const dirent* entry = readdir(dir)) {
        const pid_t owner = TemporaryOwner(entry->d_name);
        if (owner <= 0 || owner == getpid()) continue;
        // Only a process that is gone has certainly given its file up.
        if (kill(owner, 0) == -1 && errno == ESRCH) abandoned.emplace_back(entry->d_name);
    }
    closedir(dir);
    for (const std::string& name : abandoned) unlink((folder + "/" + name).c_str());
}

bool ReplaceFile(const std::string& sjisPath, std::string_view bytes) {
    return ReplaceNativeFile(NativePath(sjisPath), bytes);
}

bool ReplaceNativeFile(const std::string& target, std::string_view bytes) {
    const std::size_t slash = target.rfind('/');
    if (target.empty() || slash + 1 == target.size()) {  // names a folder, not a file
        errno = EISDIR;
        return false;
    }
    std::string folder = ".";
    if (slash != std::string::npos) folder = slash == 0 ? "/" : target.substr(0, slash);

    // The rename would go past a file the user made read-only; the
    // platform's own writes refuse such a file, and so does this one.
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) {
        errno = EACCES;
        return false;
    }

    std::string temporary;
    const int fd = CreateTemporaryFile(folder, &temporary);
    if (fd < 0) return false;

    // A replaced file keeps its permissions (a read-only setting stays so).
    struct stat old;
    bool ok = true;
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ok = fchmod(fd, old.st_mode & 07777) == 0;
    }
    ok = ok && WriteAll(fd, bytes) && fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        errno = failure;
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool ReadWholeFile(const std::string& sjisPath, std::string* bytes, std::size_t maxBytes) {
    if (bytes == nullptr) return false;
    const std::string native = NativePath(sjisPath);
    // Only regular files: a FIFO or device under a game file's name would
    // block or never end (opening without blocking keeps a FIFO from
    // waiting for a writer before it can be refused).
    const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<unsigned long long>(info.st_size) > maxBytes) {
        close(fd);
        return false;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
        if (content.size() > maxBytes) {
            ok = false;
            break;
        }
    }
    close(fd);
    if (!ok) return false;
    *bytes = std::move(content);
    return true;
}

}  // namespace sorivane::platform

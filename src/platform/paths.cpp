#include "platform/paths.h"

#include <string_view>

#include "platform/paths_system.h"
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
    int fd = -1;  // os::OpenFolder's handle, -1 for none
};

void CloseFolder(GameFolderPaths& folder) {
    if (folder.fd >= 0) os::CloseFolder(folder.fd);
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
        state.fromProcess = FoldersOfExecutable(os::ExecutablePath());
        state.fromProcess.fd = os::OpenFolder(state.fromProcess.native);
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

namespace os {

// Tests make writes fail as a full or read-only disk would.
int& InjectedWriteError() {
    static int error = 0;
    return error;
}

constexpr std::string_view kTemporaryPrefix = ".sorivane-";
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string TemporaryName(long long pid, unsigned number) {
    return std::string(kTemporaryPrefix) + std::to_string(pid) + "-" + std::to_string(number) +
           std::string(kTemporarySuffix);
}

// The process id in a temporary file's name, or 0 when the name is not one.
long long TemporaryOwner(std::string_view name) {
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
    long long pid = 0;
    for (std::size_t i = 0; i < dash; ++i) pid = pid * 10 + (name[i] - '0');
    return pid;
}

}  // namespace os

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
    game.fd = os::OpenFolder(game.native);
}

void SetExeDirForTesting(const std::string& sjisFolder) {
    GameFolderPaths& testing = ExeFolder().forTesting;
    CloseFolder(testing);
    testing = GameFolderPaths{sjisFolder, ConvertEnginePath(sjisFolder)};
    if (!sjisFolder.empty()) testing.fd = os::OpenFolder(testing.native);
}

void SetExecutableForTesting(std::string_view nativeExePath) {
    GameFolderPaths& testing = ExeFolder().forTesting;
    CloseFolder(testing);
    testing = FoldersOfExecutable(nativeExePath);
    if (!nativeExePath.empty()) testing.fd = os::OpenFolder(testing.native);
}

void SetWriteErrorForTesting(int error) { os::InjectedWriteError() = error; }

FileLocation LocateFile(std::string_view sjisPath) {
    const GameFolderPaths& game = CurrentGameFolder();
    const std::string_view root = game.engine;
    if (game.fd >= 0 && !root.empty() && sjisPath.substr(0, root.size()) == root &&
        (sjisPath.size() == root.size() || sjisPath[root.size()] == '\\')) {
        std::string rest = ConvertEnginePath(sjisPath.substr(root.size()));
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        return FileLocation{game.fd, rest.empty() ? std::string(".") : rest};
    }
    return FileLocation{os::kWorkingFolder, NativePath(sjisPath)};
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

bool ReplaceFile(const std::string& sjisPath, std::string_view bytes) {
    return ReplaceFileAt(LocateFile(sjisPath), bytes);
}

bool ReplaceNativeFile(const std::string& target, std::string_view bytes) {
    return ReplaceFileAt(FileLocation{os::kWorkingFolder, target}, bytes);
}

}  // namespace sorivane::platform

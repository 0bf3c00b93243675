// Where the game and the player's files live: the executable's folder, the
// save folder below it, and whole-file replacement that never leaves half a
// file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sorivane::platform {

// The executable's folder as a Shift-JIS engine path with backslashes and no
// trailing backslash, computed once from /proc/self/exe (on Windows from
// GetModuleFileNameW). Characters of the
// folder's name that Shift-JIS lacks show as '?' here; NativePath turns
// paths below it back into the folder's real name.
const std::string& ExeDir();
// The engine path of the folder holding the executable at nativeExePath
// (UTF-8, slashes): converted, slashes turned into backslashes and cut at
// the last backslash that is a character of its own, so an executable
// named ソフト (0x83 0x5C ...) is not cut inside its first character.
std::string FolderOfExecutable(std::string_view nativeExePath);
// The player's --game option: the game is read from, and saves and
// settings are written to, this folder (a file-system path) instead of the
// executable's. Called before anything reads the game.
void UseGameFolder(std::string_view nativeFolder);
// Tests point the game folder somewhere else; an empty text goes back to the
// executable's own folder.
void SetExeDirForTesting(const std::string& sjisFolder);
// Tests take the game folder from an executable path as the process does
// from /proc/self/exe (UTF-8, slashes).
void SetExecutableForTesting(std::string_view nativeExePath);
// Tests make every file write fail with this errno (ENOSPC: a full disk,
// EROFS: a read-only one) after its temporary file was made; 0 ends it.
void SetWriteErrorForTesting(int error);

// A file as the system calls take it: a path relative to an open folder.
// Paths below the game folder are relative to the folder's handle, held
// open from the moment the folder is first asked for (start-up), so a game
// folder renamed or moved while the game runs still gets its files. On
// Windows, which refuses to move the folder of a running program, the
// path is whole and the folder is unused.
struct FileLocation {
    int folder;        // an open folder, or AT_FDCWD
    std::string path;  // UTF-8, slashes; "." for the folder itself
};
FileLocation LocateFile(std::string_view sjisPath);
// Where a symbolic link finally points (the same place when it is none);
// a link to a file that does not exist yet gives that file.
FileLocation FollowLinks(FileLocation file);

// The file-system path for an engine path: backslashes become slashes and
// the Shift-JIS bytes become UTF-8, except that the game folder at its start
// keeps its own file-system name, which Shift-JIS may not be able to hold.
std::string NativePath(std::string_view sjisPath);

// folder + "\" + name.
std::string JoinPath(std::string_view folder, std::string_view name);

// ExeDir() + "\savedata".
std::string SaveDir();
// Makes sure the save folder exists. False when it cannot be created (for
// example when a plain file has that name).
bool EnsureSaveDir();

// True when something (file, folder, anything) has that name; false only
// when nothing does.
bool PathExists(const std::string& sjisPath);

// Writes bytes to a temporary file in the same folder, flushes it and renames
// it over sjisPath, so a crash leaves either the old file or the new one.
// False when that fails or the old file is read-only; the old file is then
// untouched, and errno tells why. A replaced file keeps its permissions; a
// symbolic link stays and the file it points to is replaced.
bool ReplaceFile(const std::string& sjisPath, std::string_view bytes);
bool ReplaceFileAt(FileLocation file, std::string_view bytes);
// The same for a native (UTF-8, '/') path, for the authoring tools.
bool ReplaceNativeFile(const std::string& nativePath, std::string_view bytes);

// Removes the temporary files that ReplaceFile left in folder when its
// process died before the rename (killed, power lost). Only files of
// processes that no longer run are removed: another player's save in
// progress is left alone. The player calls it at start on every folder it
// writes into.
void RemoveAbandonedTemporaries(const std::string& sjisFolder);
// The same in the folder a file is written into: its own, or the one its
// symbolic link points into.
void RemoveAbandonedTemporariesBeside(const std::string& sjisFile);
void RemoveAbandonedTemporariesIn(int base, const std::string& folderPath);

// One version of a file: a file replaced (a new save is a new file), grown,
// cut or written to compares unequal. Lets a caller skip reading again a
// file it already found unusable.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of whatever has that name; nothing when nothing has it.
std::optional<FileStamp> StampOf(const std::string& sjisPath);

// Reads a whole regular file; false when it cannot be read or is larger
// than maxBytes (bytes is left unchanged then, errno tells why: EFBIG for
// too large).
bool ReadWholeFile(const std::string& sjisPath, std::string* bytes,
                   std::size_t maxBytes = static_cast<std::size_t>(-1));
// The same from an open file, from its start.
bool ReadOpenFile(int fd, std::string* bytes, std::size_t maxBytes);
// The same into memory the caller places once the size is known: place(n)
// gives room for n bytes (null: none to be had, false with ENOMEM). *size
// is what was read: the size the file had when opened, or less when it has
// been cut short since (what is added since is not read).
bool ReadWholeFileInto(const std::string& sjisPath, const std::function<char*(std::size_t)>& place,
                       std::size_t* size);

// A regular file opened for reading in binary mode; null for anything else
// (a folder, a FIFO, a device) or when it cannot be opened.
std::FILE* OpenRegularFile(const std::string& sjisPath);
// A regular file's size; nothing for anything else.
std::optional<std::int64_t> RegularFileSize(const std::string& sjisPath);

}  // namespace sorivane::platform

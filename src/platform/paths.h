// Where the game and the player's files live: the executable's folder, the
// save folder below it, and whole-file replacement that never leaves half a
// file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorivane::platform {

// The executable's folder as a Shift-JIS engine path with backslashes and no
// trailing backslash, computed once from /proc/self/exe. Characters of the
// folder's name that Shift-JIS lacks show as '?' here; NativePath turns
// paths below it back into the folder's real name.
const std::string& ExeDir();
// The engine path of the folder holding the executable at nativeExePath
// (UTF-8, slashes): converted, slashes turned into backslashes and cut at
// the last backslash that is a character of its own, so an executable
// named ソフト (0x83 0x5C ...) is not cut inside its first character.
std::string FolderOfExecutable(std::string_view nativeExePath);
// Tests point the game folder somewhere else; an empty text goes back to the
// executable's own folder.
void SetExeDirForTesting(const std::string& sjisFolder);
// Tests take the game folder from an executable path as the process does
// from /proc/self/exe (UTF-8, slashes).
void SetExecutableForTesting(std::string_view nativeExePath);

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
// untouched. A replaced file keeps its permissions.
bool ReplaceFile(const std::string& sjisPath, std::string_view bytes);
// The same for a native (UTF-8, '/') path, for the authoring tools; on
// failure errno tells why.
bool ReplaceNativeFile(const std::string& nativePath, std::string_view bytes);

// Removes the temporary files that ReplaceFile left in folder when its
// process died before the rename (killed, power lost). Only files of
// processes that no longer run are removed: another player's save in
// progress is left alone. The player calls it on the save folder at start.
void RemoveAbandonedTemporaries(const std::string& sjisFolder);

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
// than maxBytes (bytes is left unchanged then).
bool ReadWholeFile(const std::string& sjisPath, std::string* bytes,
                   std::size_t maxBytes = static_cast<std::size_t>(-1));

}  // namespace sorivane::platform

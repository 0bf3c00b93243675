// Read-modify-write of a file that every player running in the same game
// folder changes (savedata\system.dat, savedata\skip.dat): done under an
// advisory lock on the file, so two players never write over each other's
// changes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace sorivane::platform {

// Locks the file (creating it empty when missing), reads it, lets change
// edit the bytes and replaces the file with them (ReplaceFile), then
// unlocks. False, with errno telling why, when the file cannot be opened,
// locked, read (EFBIG: larger than maxBytes) or written, or when change
// refuses (EINVAL); the file is unchanged then. A symbolic link is followed
// and stays.
bool UpdateFileLocked(const std::string& sjisPath, std::size_t maxBytes,
                      const std::function<bool(std::string& bytes)>& change);

}  // namespace sorivane::platform

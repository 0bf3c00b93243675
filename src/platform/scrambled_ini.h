// The player's own scrambled INI files, savedata\system.dat and
// savedata\skip.dat. Only this player reads them, so they are read
// literally: every line as it stands (no blanks trimmed, no quotes dropped,
// names compared byte for byte). A line that starts with '[' and ends with
// ']' is a section header, its name ending at the line's last ']'; any other
// line holding '=' is an entry whose key ends at the line's last '='. A
// scrambled name may hold '=', ']' or blanks; a scrambled value never does.
// The first section and the first key of a name win. Callers give plain
// texts; the file holds them scrambled (names with the last-byte rule).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sorivane::platform {

// The bytes of one scrambled file, changed one entry at a time. Every line
// that is not the entry being written stays byte for byte, line ends
// included; new lines follow the file's own line ends (CR LF in a new file).
class ScrambledIni {
public:
    explicit ScrambledIni(std::string bytes = {}) : bytes_(std::move(bytes)) {}

    // The plain value of key in section, or nothing when either is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Writes the entry, creating the section at the end when it is missing.
    // False, and nothing changed, when a scrambled text would hold a line
    // break, or the value would hold '=' or make the line read as a header.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    // Set for many keys of one section in one pass over the bytes, as a
    // frame's changes are written; an entry Set would refuse is left out.
    bool SetAll(std::string_view section, const std::map<std::string, std::string>& entries);

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The plain value stored in the file, or nothing when the file, the
// section or the key is missing or the file cannot be read.
std::optional<std::string> ReadScrambledEntry(const std::string& sjisPath, std::string_view section,
                                              std::string_view key);

// Writes one entry, replacing the whole file safely, under the file's lock
// (another player may be changing it too). A file that exists but cannot be
// read (a folder in its place, far too big) is left alone: false, with errno
// telling why.
bool WriteScrambledEntry(const std::string& sjisPath, std::string_view section,
                         std::string_view key, std::string_view value);
// The same for several keys of one section in one rewrite. An entry that
// can never be stored (a name that would break its line) is left out.
bool WriteScrambledEntries(const std::string& sjisPath, std::string_view section,
                           const std::map<std::string, std::string>& entries);

}  // namespace sorivane::platform

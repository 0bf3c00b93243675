// Private-profile (INI) files with the semantics the player's files rely on:
// section and key names match case-insensitively for ASCII letters; a missing
// file, section or key gives the default; a write creates the file and the
// section and replaces only its own line, every other line stays byte for
// byte (line ends included; new lines follow the file's own line ends, CR LF
// in a new file). Names and values are trimmed of blanks (space, tab) as the
// platform reads them; a value in matching quotes loses them. A key matches
// a line holding its whole text followed by '=', so keys containing '='
// (scrambled names may) work too. Files that are damaged or huge never
// crash a read, and a file that cannot be read is never overwritten.
// Writes replace the file as a whole (temporary file, then rename). Paths
// are Shift-JIS engine paths.
#pragma once

#include <string>

namespace sorivane::platform {

// How section and key names are compared. The platform's rule ignores the
// case of ASCII letters. Scrambled names are byte patterns, not words: there
// that rule would make two different names one (two Japanese names whose
// bytes differ by 0x20 scramble to "PA" and "Pa"), so the scrambled files
// compare names byte for byte.
enum class NameMatch { IgnoreAsciiCase, Exact };

std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& fallback, const std::string& sjisPath,
                          NameMatch match = NameMatch::IgnoreAsciiCase);

// The value read like an integer (leading blanks and sign, then digits); the
// fallback when the key is missing or its value is empty.
int ReadIniInt(const std::string& section, const std::string& key, int fallback,
               const std::string& sjisPath, NameMatch match = NameMatch::IgnoreAsciiCase);

// False when the file cannot be written, when the key is empty, or when the
// section, key or value holds a NUL, CR or LF byte or the line would read as
// a section header (a line that would break the file is never written,
// EINVAL); errno tells why.
bool WriteIniString(const std::string& section, const std::string& key,
                    const std::string& value, const std::string& sjisPath,
                    NameMatch match = NameMatch::IgnoreAsciiCase);

}  // namespace sorivane::platform

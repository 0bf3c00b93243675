// Windows' side of text at the file-system edge: the player keeps paths in
// UTF-8 with slashes; Windows' file calls take UTF-16 with backslashes.
// Only the platform layer's *_windows.cpp files include this.
#pragma once

#include <string>
#include <string_view>

namespace sorivane::platform::os {

// A UTF-8 path as Windows' wide-character calls take it (backslashes).
std::wstring WidePath(std::string_view utf8Path);
// UTF-16 text (a path Windows gave) as UTF-8, backslashes kept.
std::string Utf8FromWide(std::wstring_view wide);
// The errno that tells callers what GetLastError() said (ENOSPC for a full
// disk, EACCES, ENOENT, ...; EIO for the rest).
int ErrnoFromLastError();

}  // namespace sorivane::platform::os

// Pieces the Shift-JIS conversions of each system (sjis_iconv.cpp,
// sjis_windows.cpp) share. Only the platform layer includes this.
#pragma once

#include <cstddef>
#include <string_view>

namespace sorivane::platform::os {

bool IsAscii(std::string_view text);
// Length of the UTF-8 sequence at the front of text when it is well formed,
// else 1, so that one unconvertible character becomes one '?'.
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace sorivane::platform::os

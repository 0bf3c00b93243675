// The one-byte scrambling of the player's own INI files system.dat and
// skip.dat: section, key and value texts are stored XORed with ScrambleMask.
#pragma once

#include <string>
#include <string_view>

namespace sorivane::platform {

// Below 0x20, so the XOR keeps every byte in its block of 32: printable
// ASCII and every byte of a Shift-JIS character stay at 0x20 or above, and
// no name can scramble into NUL, CR or LF. Of the masks below 0x20 that
// keep every character of "%#08X" output off '=', ']' and blanks (0x01,
// 0x02, 0x03, 0x06, 0x07), 0x07 moves every one of those characters.
inline constexpr unsigned char ScrambleMask = 0x07;

// Every byte XORed with the mask (for values).
std::string ScrambleValue(std::string_view text);
// The same XOR (scrambling is its own inverse).
std::string UnscrambleValue(std::string_view text);

// For section and key names: every byte XORed; then a last byte that came
// out as a Shift-JIS lead byte (0x81-0x9F, 0xE0-0xEF) is put back as it
// was, so the name does not end in half a character. The put-back is left
// out when the byte as written is no lead byte itself (only 0x80, the trail
// byte of characters such as the division sign): putting it back would give
// it the key of the name ending in 0x87, and one name would overwrite the
// other. So two different names never share a key. Empty stays empty.
std::string ScrambleName(std::string_view text);

}  // namespace sorivane::platform

// The one-byte scrambling of the player's INI files system.dat and skip.dat:
// section, key and value texts are stored XORed with ScrambleMask.
#pragma once

#include <string>
#include <string_view>

namespace sorivane::platform {

// Chosen so that the fewest Shift-JIS characters scramble into a byte an INI
// line cannot hold (NUL, CR, LF): over the 9,762 printable characters of
// code page 932 (158 single bytes and 9,604 double-byte pairs), 0xD2 turns
// 152 into such bytes; no value from 0x80 to 0xFF does better, and 0xD2 is
// the lowest of those that tie. It also turns every character of "%#08X"
// output into a byte above 0x7F, so a scrambled value never holds '=',
// brackets, quotes, blanks or line ends. A value of 0x80 or above keeps
// scrambled ASCII names clear of the case-insensitive name matching.
inline constexpr unsigned char ScrambleMask = 0xD2;

// Every byte XORed with the mask (for values).
std::string ScrambleValue(std::string_view text);
// The same XOR (scrambling is its own inverse).
std::string UnscrambleValue(std::string_view text);

// For section and key names: every byte XORed, then a last byte that came
// out as a Shift-JIS lead byte (0x81-0x9F, 0xE0-0xEF) is put back as it was,
// so that the name never ends in half a character. Empty stays empty.
std::string ScrambleName(std::string_view text);

}  // namespace sorivane::platform

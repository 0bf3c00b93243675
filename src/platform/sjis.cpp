/*
 * Tells plain ASCII from text that needs converting, sizes UTF-8 sequences and finds path
 * separators in Shift-JIS by lead byte, converting nothing itself.
 */
#include "platform/sjis.h"

#include "platform/sjis_system.h"

#include <cstddef>

namespace sorivane::platform {

namespace os {

bool IsAscii(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
    }
    return true;
}

// Length of the UTF-8 sequence at the front of text when it is well formed,
// else 1, so that one unconvertible character becomes one '?'.
std::size_t Utf8SequenceLength(std::string_view text) {
    // The text must not be empty. C0, C1 and F5-FF start no valid sequence and keep length 1; only
    // the byte pattern is checked, so the overlong E0 80 80 still gives 3.
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
    }
    return length;
}

}  // namespace os

bool IsSjisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Scans forward, because a 5C byte met from the end may be a trail byte: for 61 5C 83 5C the
// answer is 1, not 3.
std::size_t FindLastBackslash(std::string_view sjisPath) {
    std::size_t found = std::string_view::npos;
    std::size_t i = 0;
    while (i < sjisPath.size()) {
        const unsigned char c = static_cast<unsigned char>(sjisPath[i]);
        if (IsSjisLeadByte(c) && i + 1 < sjisPath.size()) {
            i += 2;
            continue;
        }
        if (c == '\\') found = i;
        ++i;
    }
    return found;
}

}  // namespace sorivane::platform

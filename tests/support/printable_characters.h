// Every printable character of code page 932 as Shift-JIS bytes: ASCII
// 0x20-0x7E, half-width kana, and every double-byte pair the converter
// accepts (9,762 in all).
#pragma once

#include <string>
#include <vector>

#include "platform/sjis.h"

namespace sorivane::testing {

inline std::vector<std::string> PrintableCharacters() {
    std::vector<std::string> characters;
    for (int b = 0x20; b <= 0x7E; ++b) characters.push_back(std::string(1, static_cast<char>(b)));
    for (int b = 0xA1; b <= 0xDF; ++b) characters.push_back(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!platform::IsSjisLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            if (platform::SjisToUtf8(pair).find('?') == std::string::npos) characters.push_back(pair);
        }
    }
    return characters;
}

}  // namespace sorivane::testing

// Code-point iteration over UTF-8 without allocating (text is drawn one
// character per call, every frame).
#pragma once

#include <string_view>

namespace sorivane::media::detail {

// Calls visit(code point) for each character; a malformed sequence gives '?'.
template <typename Visit>
void ForEachCodePoint(std::string_view utf8, Visit visit) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            visit(U'?');
            ++i;
            continue;
        }
        bool valid = i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            visit(U'?');
            ++i;
            continue;
        }
        visit(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

}  // namespace sorivane::media::detail

// Shift-JIS conversion through Windows' own code page 932, one character at
// a time so that each bad or unconvertible one becomes one '?' as with
// iconv on Linux.
#include <windows.h>

#include <cstddef>

#include "platform/sjis.h"
#include "platform/sjis_system.h"

namespace sorivane::platform {

namespace {

constexpr UINT kShiftJis = 932;

void AppendUtf8(std::string& out, unsigned long point) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// Code page 932 gives 0x80, 0xA0 and 0xFD-0xFF characters of their own;
// glibc's, which the Linux player uses, refuses them. They are refused here
// too, so a game's text reads the same on both systems.
bool IsSingleByteCharacter(unsigned char byte) { return byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF); }

// The characters where code page 932 of Windows and glibc's part ways from
// UTF-8: glibc also takes the JIS forms of these for the code page's own
// (one way only); Windows refuses them. The Linux player's answers are
// the game's, so they are given here too.
struct OneWay {
    unsigned long point;
    const char* sjis;
};
constexpr OneWay kGlibcOneWay[] = {
    {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"}, {0x00A5, "\x5C"},     {0x00AC, "\x81\xCA"}, {0x2014, "\x81\x5C"},
    {0x2016, "\x81\x61"}, {0x203E, "\x7E"},     {0x2212, "\x81\x7C"}, {0x301C, "\x81\x60"},
};

// Windows gives 0x80, 0xA0 and 0xFD-0xFF to these; glibc refuses them, and
// so does the single-byte rule above in the other direction.
bool RefusedOnLinux(unsigned long point) { return point == 0x80 || (point >= 0xF8F0 && point <= 0xF8F3); }

// The code point of the well-formed UTF-8 sequence of the given length.
unsigned long DecodeUtf8(std::string_view text, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned long>(static_cast<unsigned char>(text[i])); };
    switch (length) {
        case 1: return byte(0);
        case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        default:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
    if (os::IsAscii(sjis)) return std::string(sjis);
    std::string out;
    out.reserve(sjis.size() * 3 / 2 + 8);
    std::size_t i = 0;
    while (i < sjis.size()) {
        const unsigned char c = static_cast<unsigned char>(sjis[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        int length = 0;
        if (IsSjisLeadByte(c) && i + 1 < sjis.size() && IsTrailByte(static_cast<unsigned char>(sjis[i + 1]))) {
            length = 2;
        } else if (IsSingleByteCharacter(c)) {
            length = 1;
        }
        wchar_t wide[2];
        const int got = length == 0 ? 0
                                    : MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, sjis.data() + i, length,
                                                          wide, 2);
        if (got == 1) {
            AppendUtf8(out, wide[0]);
            i += static_cast<std::size_t>(length);
        } else {
            out.push_back('?');
            ++i;
        }
    }
    return out;
}

std::string Utf8ToSjis(std::string_view utf8) {
    if (os::IsAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size() + 8);
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const std::size_t length = os::Utf8SequenceLength(utf8.substr(i));
        const unsigned long point = length == 1 ? 0xFFFFFFFFul : DecodeUtf8(utf8.substr(i), length);
        i += length;
        // Overlong forms and surrogates are no characters; nothing beyond the
        // first plane is in code page 932.
        const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
        if (point > 0xFFFF || overlong || (point >= 0xD800 && point <= 0xDFFF) || RefusedOnLinux(point)) {
            out.push_back('?');
            continue;
        }
        const OneWay* oneWay = nullptr;
        for (const OneWay& entry : kGlibcOneWay) {
            if (entry.point == point) oneWay = &entry;
        }
        if (oneWay != nullptr) {
            out += oneWay->sjis;
            continue;
        }
        const wchar_t wide = static_cast<wchar_t>(point);
        char bytes[2];
        BOOL usedDefault = FALSE;
        const int got = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, 2, nullptr, &usedDefault);
        if (got <= 0 || usedDefault) {
            out.push_back('?');
        } else {
            out.append(bytes, static_cast<std::size_t>(got));
        }
    }
    return out;
}

}  // namespace sorivane::platform

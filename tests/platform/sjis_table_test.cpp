// Every Shift-JIS code and every character of the first Unicode plane,
// converted both ways, against digests of the whole tables as glibc's
// code page 932 gives them: the Windows player (code page 932 of Windows)
// must read and write a game's text exactly as the Linux player does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/sjis.h"

namespace sorivane::platform {
namespace {

class Digest {
public:
    void Add(const std::string& text) {
        for (unsigned char c : text) {
            hash_ ^= c;
            hash_ *= 1099511628211ull;
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 1469598103934665603ull;
};

std::string Utf8Of(unsigned point) {
    std::string out;
    if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
    } else {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (point & 0x3F));
    return out;
}

TEST(SjisTableTest, EveryShiftJisCodeReadsAsOnLinux) {
    Digest digest;
    int converted = 0;
    for (int code = 0x80; code <= 0xFFFF; ++code) {
        if (code > 0xFF && code < 0x8100) continue;
        std::string bytes;
        if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
        bytes.push_back(static_cast<char>(code & 0xFF));
        const std::string utf8 = SjisToUtf8(bytes);
        if (utf8.find('?') == std::string::npos) ++converted;
        digest.Add(std::to_string(code) + ":" + utf8 + "\n");
    }
    EXPECT_EQ(converted, 21637);
    EXPECT_EQ(digest.Value(), 0x8e30f48c2eefe799ull);
}

TEST(SjisTableTest, EveryCharacterWritesAsOnLinux) {
    Digest digest;
    int converted = 0;
    for (unsigned point = 0x80; point <= 0xFFFF; ++point) {
        if (point >= 0xD800 && point <= 0xDFFF) continue;
        const std::string sjis = Utf8ToSjis(Utf8Of(point));
        if (sjis != "?") ++converted;
        digest.Add(std::to_string(point) + ":" + sjis + "\n");
    }
    // Malformed UTF-8: overlong forms, a surrogate, a character beyond the
    // first plane, stray and cut-off bytes.
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF0\x9F\x98\x80", "\xFF", "\x80", "\xE3\x81"}) {
        digest.Add(Utf8ToSjis(bad) + "\n");
    }
    EXPECT_EQ(converted, 9278);
    EXPECT_EQ(digest.Value(), 0xe27a6092f93536f8ull);
}

}  // namespace
}  // namespace sorivane::platform

#include "platform/scramble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/sjis.h"
#include "platform/temp_folder.h"

namespace sorivane::platform {
namespace {

// Every printable character of code page 932: ASCII 0x20-0x7E, half-width
// kana, and every double-byte pair the converter accepts.
std::vector<std::string> PrintableCharacters() {
    std::vector<std::string> characters;
    for (int b = 0x20; b <= 0x7E; ++b) characters.push_back(std::string(1, static_cast<char>(b)));
    for (int b = 0xA1; b <= 0xDF; ++b) characters.push_back(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsSjisLeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            if (SjisToUtf8(pair).find('?') == std::string::npos) characters.push_back(pair);
        }
    }
    return characters;
}

int CountBroken(const std::vector<std::string>& characters, unsigned char mask) {
    int broken = 0;
    for (const std::string& character : characters) {
        for (unsigned char byte : character) {
            const unsigned char scrambled = byte ^ mask;
            if (scrambled == 0 || scrambled == '\r' || scrambled == '\n') {
                ++broken;
                break;
            }
        }
    }
    return broken;
}

TEST(ScrambleTest, MaskBreaksTheFewestCharacters) {
    const std::vector<std::string> characters = PrintableCharacters();
    ASSERT_EQ(characters.size(), 9762u);
    const int chosen = CountBroken(characters, ScrambleMask);
    EXPECT_EQ(chosen, 152);
    EXPECT_GE(ScrambleMask, 0x80);
    for (int mask = 0x80; mask <= 0xFF; ++mask) {
        const int broken = CountBroken(characters, static_cast<unsigned char>(mask));
        EXPECT_GE(broken, chosen) << "mask " << mask;
        if (mask < ScrambleMask) {
            EXPECT_GT(broken, chosen) << "a lower mask ties: " << mask;
        }
    }
}

TEST(ScrambleTest, HexTextScramblesIntoBytesAnIniLineHolds) {
    const std::string forbidden("\0=[]\r\n \t\"';", 11);
    for (char c : std::string("0123456789ABCDEFX")) {
        const unsigned char scrambled = static_cast<unsigned char>(ScrambleValue(std::string(1, c))[0]);
        EXPECT_EQ(forbidden.find(static_cast<char>(scrambled)), std::string::npos) << c;
        // Above ASCII, so no letter that case-insensitive matching could fold.
        EXPECT_GE(scrambled, 0x80) << c;
    }
}

TEST(ScrambleTest, ValueOf26IsTheScrambledHexText) {
    const std::string value = ScrambleValue(FormatHex08(26));
    EXPECT_EQ(value, "\xE2\x8A\xE2\xE2\xE2\xE2\xE3\x93");
    EXPECT_EQ(ScrambleValue(FormatHex08(26)), ScrambleValue("0X00001A"));
    EXPECT_EQ(UnscrambleValue(value), "0X00001A");
    EXPECT_EQ(ParseHex(UnscrambleValue(value)), 26);
}

TEST(ScrambleTest, ValueRoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string scrambled = ScrambleValue(all);
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(static_cast<unsigned char>(scrambled[b]), b ^ ScrambleMask);
    }
    EXPECT_EQ(UnscrambleValue(scrambled), all);
}

TEST(ScrambleTest, NameKeepsALastByteThatWouldBeALeadByte) {
    struct Case {
        const char* name;
        std::string text;
        bool lastKept;
    };
    const Case cases[] = {
        {"scrambles to 0xE0", "ab\x32", true},
        {"scrambles to 0xEF", "ab\x3D", true},
        {"scrambles to 0xF0", "ab\x22", false},
        {"scrambles to 0xFC", "ab\x2E", false},
        {"scrambles to 0x81", "ab\x53", true},
        {"scrambles to 0x9F", "ab\x4D", true},
        {"scrambles to 0x80", "ab\x52", false},
        {"scrambles to 0xA0", "ab\x72", false},
        {"scrambles to 0xDF", "ab\x0D", false},
        {"one byte", "\x53", true},
    };
    for (const Case& c : cases) {
        std::string expected = ScrambleValue(c.text);
        if (c.lastKept) expected.back() = c.text.back();
        EXPECT_EQ(ScrambleName(c.text), expected) << c.name;
    }
    EXPECT_EQ(ScrambleName(""), "");
    // Japanese: タイトル ends in 0x8B, which scrambles to 0x59, not a lead byte.
    const std::string title = Utf8ToSjis("タイトル");
    EXPECT_EQ(ScrambleName(title), ScrambleValue(title));
}

// Two names whose scrambled forms differ only in the case of one ASCII
// letter stay two entries when the file compares names byte for byte.
TEST(ScrambleTest, ScrambledNamesDifferingByCaseStayApartWithExactMatching) {
    testing::TempFolder folder;
    const std::string path = folder.Engine("system.dat");
    const std::string fullWidthS = Utf8ToSjis("ｓ");  // 0x82 0x93 -> "PA"
    const std::string hiraganaSa = Utf8ToSjis("さ");  // 0x82 0xB3 -> "Pa"
    const std::string section = ScrambleName("VAR");
    ASSERT_EQ(ScrambleName(fullWidthS), "PA");
    ASSERT_EQ(ScrambleName(hiraganaSa), "Pa");
    ASSERT_TRUE(WriteIniString(section, ScrambleName(fullWidthS), ScrambleValue(FormatHex08(1)), path,
                               NameMatch::Exact));
    ASSERT_TRUE(WriteIniString(section, ScrambleName(hiraganaSa), ScrambleValue(FormatHex08(2)), path,
                               NameMatch::Exact));
    EXPECT_EQ(UnscrambleValue(ReadIniString(section, ScrambleName(fullWidthS), "", path, NameMatch::Exact)),
              "0X000001");
    EXPECT_EQ(UnscrambleValue(ReadIniString(section, ScrambleName(hiraganaSa), "", path, NameMatch::Exact)),
              "0X000002");
}

}  // namespace
}  // namespace sorivane::platform

#include "platform/scramble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/sjis.h"
#include "support/printable_characters.h"

namespace sorivane::platform {
namespace {

using testing::PrintableCharacters;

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

TEST(ScrambleTest, NoPrintableCharacterScramblesIntoALineBreak) {
    const std::vector<std::string> characters = PrintableCharacters();
    ASSERT_EQ(characters.size(), 9762u);
    EXPECT_EQ(CountBroken(characters, ScrambleMask), 0);
    // The mask of the first files, for comparison: 152 characters broken.
    EXPECT_EQ(CountBroken(characters, 0xD2), 152);
}

// The literal reader ends a key at the line's last '=' and a section name
// at its last ']', so a value must never hold either; blanks and line ends
// would not survive a hand edit or a line split.
TEST(ScrambleTest, HexTextScramblesIntoBytesAnIniLineHolds) {
    const std::string forbidden("\0=]\r\n \t", 7);
    for (char c : std::string("0123456789ABCDEFX")) {
        const unsigned char scrambled = static_cast<unsigned char>(ScrambleValue(std::string(1, c))[0]);
        EXPECT_EQ(forbidden.find(static_cast<char>(scrambled)), std::string::npos) << c;
        EXPECT_NE(scrambled, static_cast<unsigned char>(c)) << c << " stays readable";
    }
}

TEST(ScrambleTest, ValueOf26IsTheScrambledHexText) {
    const std::string value = ScrambleValue(FormatHex08(26));
    EXPECT_EQ(value, "7_77776F");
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
        {"0x81 scrambles to 0x86", "ab\x81", true},
        {"0x9F scrambles to 0x98", "ab\x9F", true},
        {"0xE0 scrambles to 0xE7", "ab\xE0", true},
        {"0xEF scrambles to 0xE8", "ab\xEF", true},
        {"0x80 scrambles to 0x87 but is no lead byte", "ab\x80", false},
        {"0x87 scrambles to 0x80", "ab\x87", false},
        {"0xF0 scrambles to 0xF7", "ab\xF0", false},
        {"0xA0 scrambles to 0xA7", "ab\xA0", false},
        {"ASCII", "abS", false},
        {"one byte", "\x9F", true},
    };
    for (const Case& c : cases) {
        std::string expected = ScrambleValue(c.text);
        if (c.lastKept) expected.back() = c.text.back();
        EXPECT_EQ(ScrambleName(c.text), expected) << c.name;
    }
    EXPECT_EQ(ScrambleName(""), "");
    // タイトル ends in 0x8B, which scrambles to the lead byte 0x8C.
    const std::string title = Utf8ToSjis("タイトル");
    std::string expected = ScrambleValue(title);
    expected.back() = '\x8B';
    EXPECT_EQ(ScrambleName(title), expected);
}

// ÷ (0x81 0x80) and ∞ (0x81 0x87): putting 0x80 back after it scrambled
// into 0x87 would give both the key 0x86 0x80.
TEST(ScrambleTest, NoTwoNamesShareAKey) {
    EXPECT_NE(ScrambleName(Utf8ToSjis("÷")), ScrambleName(Utf8ToSjis("∞")));
    for (int first = 0; first < 256; ++first) {
        for (int second = first + 1; second < 256; ++second) {
            const std::string a{'x', static_cast<char>(first)};
            const std::string b{'x', static_cast<char>(second)};
            EXPECT_NE(ScrambleName(a), ScrambleName(b)) << first << " and " << second;
        }
    }
}

}  // namespace
}  // namespace sorivane::platform

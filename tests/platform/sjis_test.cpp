#include "platform/paths.h"
#include "platform/sjis.h"

#include <gtest/gtest.h>

#include <string>

namespace sorivane::platform {
namespace {

struct TextPair {
    const char* utf8;
    const char* sjis;
};

// Characters from each area of code page 932: kana, kanji, symbols, the NEC
// and IBM extensions, the user-defined area, and bytes that differ from
// plain Shift-JIS (0x5C is a backslash, 0x815F/0x8160 are full-width).
const TextPair kPairs[] = {
    {"タイトル", "\x83\x5E\x83\x43\x83\x67\x83\x8B"},
    {"ローディング画面", "\x83\x8D\x81\x5B\x83\x66\x83\x42\x83\x93\x83\x4F\x89\xE6\x96\xCA"},
    {"≪Skip", "\x81\xE1Skip"},
    {"ソ\\", "\x83\x5C\x5C"},
    {"～＼", "\x81\x60\x81\x5F"},
    {"①", "\x87\x40"},
    {"纊", "\xFA\x5C"},
    {"ｱｲｳ", "\xB1\xB2\xB3"},
    {"\xEE\x80\x80", "\xF0\x40"},
    {"plain ASCII ~", "plain ASCII ~"},
};

TEST(SjisTest, ConvertsBothWays) {
    for (const TextPair& pair : kPairs) {
        EXPECT_EQ(Utf8ToSjis(pair.utf8), pair.sjis) << pair.utf8;
        EXPECT_EQ(SjisToUtf8(pair.sjis), pair.utf8) << pair.utf8;
    }
    // The NEC-selected copy of an IBM extension character reads as the same
    // character, which is written back in its IBM form, as Windows does.
    EXPECT_EQ(SjisToUtf8("\xED\x40"), "纊");
}

struct BadInput {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(SjisTest, BadShiftJisBytesBecomeQuestionMarks) {
    const BadInput cases[] = {
        {"byte 0x80", "a\x80" "b", "a?b"},
        {"byte 0xA0", "\xA0", "?"},
        {"bytes 0xFD-0xFF", "\xFD\xFE\xFF", "???"},
        {"lead byte cut off at the end", "\x83\x41\x83", "ア?"},
        {"lead byte before a line end", "\x83\x0A" "x", "?\nx"},
        {"unassigned pair", "\x85\x40", "?@"},
    };
    for (const BadInput& c : cases) EXPECT_EQ(SjisToUtf8(c.input), c.expected) << c.name;
}

TEST(SjisTest, UnconvertibleUtf8BecomesOneQuestionMarkPerCharacter) {
    const BadInput cases[] = {
        {"emoji", "a\xF0\x9F\x98\x80" "b", "a?b"},
        {"Latin letter outside code page 932", "\xC3\xA4", "?"},
        {"broken UTF-8", "a\xFF\xC3" "b", "a??b"},
        {"UTF-8 cut off at the end", "x\xE3\x81", "x??"},
    };
    for (const BadInput& c : cases) EXPECT_EQ(Utf8ToSjis(c.input), c.expected) << c.name;
}

TEST(SjisTest, LongTextsConvertWhole) {
    // Longer than any internal buffer, with a bad byte far into the text.
    std::string utf8;
    for (int i = 0; i < 3000; ++i) utf8 += "あ";
    std::string sjis = Utf8ToSjis(utf8);
    ASSERT_EQ(sjis.size(), 6000u);
    EXPECT_EQ(SjisToUtf8(sjis), utf8);
    sjis[4001] = '\x80';  // a trail byte replaced: lead 0x82 + 0x80 is no character
    const std::string back = SjisToUtf8(sjis);
    EXPECT_EQ(back.substr(0, 2000 * 3), utf8.substr(0, 2000 * 3));
    EXPECT_EQ(back.substr(2000 * 3, 2), "??");
    EXPECT_EQ(back.substr(2000 * 3 + 2), utf8.substr(2001 * 3));
}

TEST(SjisTest, LeadBytes) {
    for (int b = 0; b < 256; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(IsSjisLeadByte(static_cast<unsigned char>(b)), lead) << b;
    }
}

TEST(SjisTest, FindLastBackslashSkipsSecondBytes) {
    const std::string so = "\x83\x5C";  // ソ: its second byte is 0x5C
    struct Case {
        std::string path;
        std::size_t expected;
    };
    const Case cases[] = {
        {"C:\\game\\" + so, 7},
        {"C:\\" + so + "\\file", 5},
        {so, std::string::npos},
        {"\\" + so + so, 0},
        {"abc", std::string::npos},
        {"a\\", 1},
        {"\\\\", 1},
        {"abc\\\x83", 3},  // a lead byte cut off at the end is a byte of its own
        {"\xB1\\", 1},     // half-width kana is one byte
        {"", std::string::npos},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindLastBackslash(c.path), c.expected) << SjisToUtf8(c.path);
    }
}

TEST(SjisTest, NativePathTurnsBackslashesAndConverts) {
    EXPECT_EQ(NativePath("\\work\\game\\chapter\\" + Utf8ToSjis("タイトル") + "\\" +
                         Utf8ToSjis("ソース.seq")),
              "/work/game/chapter/タイトル/ソース.seq");
    EXPECT_EQ(NativePath("relative\\path"), "relative/path");
    EXPECT_EQ(NativePath(""), "");
}

}  // namespace
}  // namespace sorivane::platform

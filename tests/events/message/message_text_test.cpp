/*
 * Runs tables of byte strings through two text helpers, SplitSpeaker and CharLength, with one
 * generated test per table row. Both helpers work on Shift-JIS bytes, so rows with Japanese text
 * pass through Sjis first, while rows about odd bytes spell them in hex.
 */
#include "events/message/message_text.h"

#include <gtest/gtest.h>

#include "support/game_folder.h"

namespace sorivane::events {
namespace {

using testing::Sjis;

struct SplitCase {
    // Becomes the last part of the test's name through the lambda below, so it must be unique in
    // its table and free of spaces and punctuation.
    const char* name;
    std::string source;
    std::string speaker;
    // Starts with the line end itself: the split drops no byte there.
    std::string body;
};

class SplitSpeakerTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSpeakerTest, SplitsAtTheFirstLineEnd) {
    const SplitCase& c = GetParam();
    const SpeakerSplit split = SplitSpeaker(c.source);
    EXPECT_EQ(split.speaker, c.speaker);
    EXPECT_EQ(split.body, c.body);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SplitSpeakerTest,
    ::testing::Values(
        SplitCase{"NamedSpeaker", Sjis("ミナ：\n一行目\n"), Sjis("ミナ"), Sjis("\n一行目\n")},
        SplitCase{"ColonAloneIsNoSpeaker", Sjis("：\nHello\n"), "", "\nHello\n"},
        // The last two bytes go even when they are not the colon.
        SplitCase{"LineWithoutColonLosesTwoBytes", "Alice\nHi\n", "Ali", "\nHi\n"},
        SplitCase{"NoLineEndIsAllSpeaker", Sjis("ミナ："), Sjis("ミナ"), ""},
        SplitCase{"NoLineEndColonAlone", Sjis("："), "", ""},
        SplitCase{"ShortLine", "A\nx\n", "", "\nx\n"},
        SplitCase{"Empty", "", "", ""},
        SplitCase{"OnlyLineEnd", "\n", "", "\n"}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// The lead and the trail byte must both be in range for a length of 2. 0x82 0x3F gives 1 because
// 0x3F is below the trail range, and 0xB1 0x40 gives 1 because 0xB1 is no lead byte, although 0x40
// could be a trail.
struct CharCase {
    const char* name;
    std::string text;
    std::size_t position;
    int length;
};

class CharLengthTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(CharLengthTest, CountsShiftJisCharacters) {
    const CharCase& c = GetParam();
    EXPECT_EQ(CharLength(c.text, c.position), c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, CharLengthTest,
    ::testing::Values(CharCase{"Ascii", "ab", 0, 1},
                      CharCase{"FullWidth", Sjis("あ") + "x", 0, 2},
                      CharCase{"HighLeadRange", "\xE0\x40x", 0, 2},
                      CharCase{"TopLeadAndTrail", "\xFC\xFCx", 0, 2},
                      CharCase{"InvalidTrail", "\x82\x20", 0, 1},
                      CharCase{"TrailBelowRange", "\x82\x3F", 0, 1},
                      CharCase{"TrailAboveRange", "\x82\xFD", 0, 1},
                      CharCase{"HalfWidthKanaIsOneByte", "\xB1\x40", 0, 1},
                      CharCase{"NotALead", "\xA0\x40", 0, 1},
                      CharCase{"LoneLeadAtTheEnd", "a\x82", 1, 1}),
    [](const ::testing::TestParamInfo<CharCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sorivane::events

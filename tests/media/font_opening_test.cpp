// A font file opened ahead of MediaInit (the player's message font) answers
// every question as the same file opened then would, and leaves the font
// engine as it found it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/font_check.h"
#include "media/screen.h"
#include "media/text.h"
#include "platform/temp_folder.h"

namespace sorivane::media {
namespace {

constexpr const char* kGoodFont = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
constexpr const char* kTestText = "A\x82\xA0";  // A あ (Shift-JIS)

std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The defaults are what a session that fails to start reports. The defaulted comparison covers all
// the fields, so one EXPECT_EQ compares two whole sessions.
struct Answers {
    bool fileDraws = false;
    int registered = -1;
    bool fontMade = false;
    int size = -1;
    int width = -1;
    bool fontDraws = false;
    bool operator==(const Answers&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Answers;
// a failed comparison then prints the fields by name.
void PrintTo(const Answers& a, std::ostream* out) {
    *out << "draws " << a.fileDraws << ", registered " << a.registered << ", made " << a.fontMade << ", size " << a.size
         << ", width " << a.width << ", font draws " << a.fontDraws;
}

// The player's steps for its message font, in one media session.
Answers AskAbout(const std::string& path, const char* face, bool ahead) {
    // Must come before MediaInit, since an opening begun during a session does nothing. The size,
    // thickness, type and edge arguments match those of CreateFont below.
    if (ahead) OpenFontFileAhead(path.c_str(), 26, 8, kFontTypeAntialias8x8, 1);
    Answers answers;
    if (MediaInit() != 0) return answers;
    answers.fileDraws = FontFileDraws(path.c_str());
    answers.registered = RegisterFontFile(path.c_str());
    // The questions that follow are asked even when this returns -1, so the answers given for a
    // failed font are compared as well.
    const int font = CreateFont(face, 26, 8, kFontTypeAntialias8x8, 1);
    answers.fontMade = font != -1;
    answers.size = GetFontSize(font);
    answers.width = GetTextWidth(kTestText, font);
    answers.fontDraws = FontDraws(font);
    // Undone before the session ends, so that the second run for the same path begins as the first
    // did.
    UnregisterFontFile(path.c_str());
    MediaEnd();
    return answers;
}

TEST(FontOpeningTest, AFileOpenedAheadAnswersAsTheSameFileOpenedThen) {
    const std::string good = ReadFile(kGoodFont);
    ASSERT_GT(good.size(), 100000u);
    const struct {
        const char* what;
        std::string bytes;  // empty: no file
    } cases[] = {
        {"a good font", good},
        {"cut short after its header", good.substr(0, 4096)},
        {"no font at all", "not a font"},
        {"no file", ""},
    };
    sorivane::testing::TempFolder folder;
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each case (font1, font2 and so on) keeps a case from meeting a path that
        // an earlier one used.
        const std::string name = "font" + std::to_string(++written);
        if (!c.bytes.empty()) folder.WriteBytes(name + ".ttf", c.bytes);
        const std::string path = folder.Engine(name + ".ttf");
        const Answers then = AskAbout(path, name.c_str(), false);
        const Answers ahead = AskAbout(path, name.c_str(), true);
        EXPECT_EQ(ahead, then);
        // TTF_WasInit counts the initialisations still outstanding, so 0 means each one was
        // matched by a quit.
        EXPECT_EQ(TTF_WasInit(), 0) << "the font engine is left as it was found";
        // Equality alone would also hold if both runs failed alike, so the good font, the first
        // case, is checked against fixed values too.
        if (&c == &cases[0]) {
            EXPECT_TRUE(then.fileDraws && then.fontDraws && then.registered == 0 && then.size == 26);
        }
    }
}

TEST(FontOpeningTest, AFontAskedForInAnotherSizeIsMadeAsAsked) {
    OpenFontFileAhead(kGoodFont, 26, 8, kFontTypeAntialias8x8, 1);
    ASSERT_EQ(MediaInit(), 0);
    ASSERT_EQ(RegisterFontFile(kGoodFont), 0);
    // The two fonts that differ from the opening, one in size and one in type, are requested
    // before the one that matches it. The matching request is then repeated, so a font made after
    // the opening could have been used is tested as well.
    const int larger = CreateFont("VL Gothic", 40, 8, kFontTypeAntialias8x8, 1);
    const int edged = CreateFont("VL Gothic", 26, 8, kFontTypeEdge, 2);
    const int asOpened = CreateFont("VL Gothic", 26, 8, kFontTypeAntialias8x8, 1);
    const int again = CreateFont("VL Gothic", 26, 8, kFontTypeAntialias8x8, 1);
    EXPECT_EQ(GetFontSize(larger), 40);
    EXPECT_EQ(GetFontSize(edged), 26);
    EXPECT_EQ(GetFontSize(asOpened), 26);
    EXPECT_EQ(GetFontSize(again), 26);
    // Measured widths show that the glyphs themselves differ in size, not just the reported
    // number.
    EXPECT_GT(GetTextWidth(kTestText, larger), GetTextWidth(kTestText, asOpened));
    EXPECT_EQ(GetTextWidth(kTestText, again), GetTextWidth(kTestText, asOpened));
    EXPECT_TRUE(FontDraws(edged));
    UnregisterFontFile(kGoodFont);
    MediaEnd();
    EXPECT_EQ(TTF_WasInit(), 0);
}

TEST(FontOpeningTest, AnOpeningNeverTakenEndsWithTheSession) {
    // Ended without a session, and begun twice before one.
    OpenFontFileAhead(kGoodFont, 26, 8, kFontTypeAntialias8x8, 1);
    // No session was started here, yet MediaEnd must still release what the opening holds.
    MediaEnd();
    EXPECT_EQ(TTF_WasInit(), 0);
    OpenFontFileAhead(kGoodFont, 26, 8, kFontTypeAntialias8x8, 1);
    // Asks for size 30 while the opening at 26 is still unused. No CreateFont takes either one, so
    // the count of 0 after MediaEnd shows that neither is left behind.
    OpenFontFileAhead(kGoodFont, 30, 8, kFontTypeAntialias8x8, 1);
    ASSERT_EQ(MediaInit(), 0);
    OpenFontFileAhead(kGoodFont, 26, 8, kFontTypeAntialias8x8, 1);  // too late: nothing
    MediaEnd();
    EXPECT_EQ(TTF_WasInit(), 0);
    // The next session opens the file as usual.
    ASSERT_EQ(MediaInit(), 0);
    EXPECT_TRUE(FontFileDraws(kGoodFont));
    MediaEnd();
}

}  // namespace
}  // namespace sorivane::media

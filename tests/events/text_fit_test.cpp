/*
 * Checks that a line too wide for its space is shortened to whole characters plus an ellipsis.
 * Widths are measured with the real text functions in the default font, so the expected results
 * are worked out from measurements instead of fixed pixel numbers. Width and EndsWithEllipsis do
 * the measuring and matching, and CharLength steps through the Shift-JIS text.
 */
#include "events/text_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/texts.h"
#include "events/message/message_text.h"
#include "media/text.h"
#include "support/media_session.h"

namespace sorivane::events {
namespace {

using TextFitTest = testing::MediaSession;

constexpr int kFont = media::kDefaultFont;
// おはよう、図書館の朝です in Shift-JIS: double-byte characters only.
constexpr char kJapanese[] = "\x82\xA8\x82\xCD\x82\xE6\x82\xA4\x81\x41\x90\x7D\x8F\x91\x8A\xD9\x82\xCC\x92\xA9\x82\xC5\x82\xB7";

int Width(const std::string& line) { return media::GetTextWidth(line.c_str(), kFont); }

bool EndsWithEllipsis(const std::string& line) {
    const std::string ellipsis = engine::texts::kEllipsis;
    // The size is compared first because the subtraction is unsigned and would wrap for a line
    // shorter than the ellipsis.
    return line.size() >= ellipsis.size() && line.compare(line.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
}

TEST_F(TextFitTest, ALineThatFitsIsLeftAsItIs) {
    for (const std::string& line : {std::string(), std::string("Good morning."), std::string(kJapanese)}) {
        // The limit is inclusive: a line exactly as wide as the space stays whole.
        EXPECT_EQ(FitTextToWidth(line, Width(line), kFont), line) << line;
        EXPECT_EQ(FitTextToWidth(line, Width(line) + 50, kFont), line) << line;
    }
}

TEST_F(TextFitTest, ALongerLineKeepsTheLongestStartThatFitsWithAnEllipsis) {
    struct Case {
        std::string line;
        int cut;  // pixels less than the whole line
    };
    // The cases cover single-byte text, double-byte text and a mix of both. A cut of 1 is the
    // smallest overflow, where the line misses the space by one pixel.
    const Case cases[] = {
        {"Good morning, this is the library of falling stars.", 1},
        {"Good morning, this is the library of falling stars.", 120},
        {kJapanese, 1},
        {kJapanese, Width(kJapanese) / 2},
        {std::string("Mina") + kJapanese + "!", 30},
    };
    for (const Case& c : cases) {
        const int width = Width(c.line) - c.cut;
        const std::string fitted = FitTextToWidth(c.line, width, kFont);
        SCOPED_TRACE(c.line + " in " + std::to_string(width));
        // Must hold before the ellipsis is cut off below, or the size subtraction there could
        // wrap.
        ASSERT_TRUE(EndsWithEllipsis(fitted));
        EXPECT_LE(Width(fitted), width);
        const std::string start = fitted.substr(0, fitted.size() - std::string(engine::texts::kEllipsis).size());
        ASSERT_EQ(c.line.compare(0, start.size(), start), 0);
        // One character more would not fit, and no character is split.
        const std::size_t next = start.size() + static_cast<std::size_t>(CharLength(c.line, start.size()));
        EXPECT_GT(Width(c.line.substr(0, next) + engine::texts::kEllipsis), width);
        // Walks the original line character by character. If a double-byte character had been
        // split, say at byte 3, the walk would go from 2 to 4 and miss the end of the kept part.
        std::size_t p = 0;
        while (p < start.size()) p += static_cast<std::size_t>(CharLength(c.line, p));
        EXPECT_EQ(p, start.size());
    }
}

TEST_F(TextFitTest, NoRoomForTheEllipsisShowsNothing) {
    const int ellipsis = Width(engine::texts::kEllipsis);
    // With an ellipsis of no width, the cases below could not tell room from no room.
    ASSERT_GT(ellipsis, 0);
    EXPECT_EQ(FitTextToWidth(kJapanese, ellipsis, kFont), engine::texts::kEllipsis);
    EXPECT_EQ(FitTextToWidth(kJapanese, ellipsis - 1, kFont), "");
    EXPECT_EQ(FitTextToWidth(kJapanese, 0, kFont), "");
    EXPECT_EQ(FitTextToWidth(kJapanese, -40, kFont), "");
}

}  // namespace
}  // namespace sorivane::events

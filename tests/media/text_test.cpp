/*
 * Draws Shift-JIS strings into an off-screen target, reads the pixels back and judges fonts by
 * what really appears there. Render clears, draws and reads back, and Where reduces the pixels to
 * the bounding box of one exact colour. The lookup tests add a copied font file and tell it from
 * the fallback by comparing letter widths. The last group passes oversized values and thousands of
 * characters to check the limits. Render target, blend mode and default font settings live outside
 * the single calls, so tests put some of them back after use.
 */
#include "media/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/detail/font_files.h"
#include "media/image.h"
#include "media/screen.h"
#include "media_test_support.h"
#include "platform/sjis.h"
#include "support/utf8_path.h"

namespace sorivane::media {
namespace {

using testing::Alpha;
using testing::Blue;
using testing::Green;
using testing::MediaTest;
using testing::Red;

constexpr const char* kHiraganaA = "\x82\xa0";  // あ in Shift-JIS
constexpr const char* kProportionalFont = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";

// Starts inside out: left and top at 1048576, beyond any pixel of the target, right and bottom at
// -1. The first match therefore sets all four sides through min and max, and testing one side is
// enough for Empty. Sides are inclusive, so one pixel at (3, 4) gives left and right 3.
struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

class MediaTextTest : public MediaTest {
protected:
    static constexpr int kW = 120;
    static constexpr int kH = 60;

    void SetUp() override {
        MediaTest::SetUp();
        // Text drawn with no face named needs a font of the system's.
        if (detail::FallbackFontFile().empty()) {
            // The skip returns from this SetUp only. A derived SetUp carries on after its call to
            // this one unless it asks IsSkipped() itself.
            GTEST_SKIP() << "the system has no font to fall back on (on Windows: none in its fonts folder)";
        }
        target_ = MakeRenderTarget(kW, kH, 1);
        ASSERT_GT(target_, 0);
    }

    // Draws into a freshly cleared target and reads it back.
    std::vector<std::uint32_t> Render(int x, int y, const std::string& sjis, unsigned colour,
                                      int font, unsigned edge) {
        // Drawing goes to the current target, so the back buffer is put back before the pixels are
        // read. The blend mode is left as the caller set it, which the opacity test relies on.
        SetRenderTarget(target_);
        ClearScreen();
        DrawText(x, y, sjis.c_str(), colour, font, edge);
        SetRenderTarget(kBackBuffer);
        return ReadPixels(target_, 0, 0, kW, kH);
    }

    // Where the opaque pixels of exactly this colour are.
    static Box Where(const std::vector<std::uint32_t>& pixels, std::uint32_t rgb) {
        Box box;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Rows follow each other without padding: (10, 5) is element 5 * 120 + 10 = 610.
                const std::uint32_t p = pixels[static_cast<std::size_t>(y * kW + x)];
                // Half-covered pixels on an antialiased outline fail the alpha test, so a box can
                // be slightly tighter than the visible glyph.
                if (Alpha(p) != 255 || (p & 0xFFFFFF) != rgb) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }

    int target_ = -1;
};

TEST_F(MediaTextTest, ShiftJisTextDrawsInItsColour) {
    const int font = CreateFont("", 26, 6, kFontTypeAntialias8x8, 1);
    ASSERT_GT(font, 0);
    const auto pixels = Render(10, 5, kHiraganaA, 0x00FF00, font, 0x0000FF);
    const Box glyph = Where(pixels, 0x00FF00);
    ASSERT_FALSE(glyph.Empty());
    // Inside the cell that starts at (10, 5) and is one size tall and wide.
    EXPECT_GE(glyph.left, 10);
    EXPECT_LE(glyph.right, 10 + 26);
    EXPECT_GE(glyph.top, 5);
    // The 4 extra rows leave room below the nominal cell, which puts the lowest allowed row at 35.
    EXPECT_LE(glyph.bottom, 5 + 26 + 4);
    // A plain font draws no edge, and nothing but green and its blend.
    EXPECT_TRUE(Where(pixels, 0x0000FF).Empty());
    // Cleared pixels are checked too, so red and blue must also be 0 where nothing was drawn.
    for (std::uint32_t p : pixels) {
        EXPECT_EQ(Red(p), 0);
        EXPECT_EQ(Blue(p), 0);
    }
}

TEST_F(MediaTextTest, EdgedFontDrawsTheEdgeAroundTheGlyph) {
    const int edgeSize = 2;
    const int font = CreateFont("", 26, 6, kFontTypeAntialiasEdge4x4, edgeSize);
    // A double-byte and a single-byte character share the string, so the boxes compared below span
    // both kinds.
    const auto pixels = Render(10, 5, std::string(kHiraganaA) + "A", 0xFF0000, font, 0x0000FF);
    const Box glyph = Where(pixels, 0xFF0000);
    const Box edge = Where(pixels, 0x0000FF);
    ASSERT_FALSE(glyph.Empty());
    ASSERT_FALSE(edge.Empty());
    // The edge stands out by its size on every side: a misplaced edge
    // texture shows here as a lopsided box.
    EXPECT_NEAR(glyph.left - edge.left, edgeSize, 1);
    EXPECT_NEAR(edge.right - glyph.right, edgeSize, 1);
    EXPECT_NEAR(glyph.top - edge.top, edgeSize, 1);
    EXPECT_NEAR(edge.bottom - glyph.bottom, edgeSize, 1);
}

TEST_F(MediaTextTest, DefaultFontTakesItsSizeAndEdgeFromTheSettings) {
    EXPECT_EQ(GetFontSize(kDefaultFont), 16);
    SetDefaultFontSize(24);
    EXPECT_EQ(GetFontSize(kDefaultFont), 24);
    // A full-width character advances by about the font size, which shows that the new size
    // reaches measuring as well as GetFontSize.
    EXPECT_NEAR(GetTextWidth(kHiraganaA, kDefaultFont), 24, 2);

    auto pixels = Render(4, 4, "Ab", 0xFFFFFF, kDefaultFont, 0x0000FF);
    EXPECT_FALSE(Where(pixels, 0xFFFFFF).Empty());
    EXPECT_TRUE(Where(pixels, 0x0000FF).Empty());
    // The same blue edge colour is passed before and after; it shows only once the default font
    // has an edged type.
    SetDefaultFontType(1);
    pixels = Render(4, 4, "Ab", 0xFFFFFF, kDefaultFont, 0x0000FF);
    EXPECT_FALSE(Where(pixels, 0xFFFFFF).Empty());
    EXPECT_FALSE(Where(pixels, 0x0000FF).Empty());
}

TEST_F(MediaTextTest, WidthIsTheSumOfAdvances) {
    const int font = CreateFont("", 26, 6, kFontTypeAntialias8x8, 1);
    const int a = GetTextWidth("a", font);
    const int b = GetTextWidth("b", font);
    EXPECT_GT(a, 0);
    // The sum is exact, so no kerning may be applied between a pair of letters.
    EXPECT_EQ(GetTextWidth("ab", font), a + b);
    EXPECT_EQ(GetTextWidth("", font), 0);
    EXPECT_NEAR(GetTextWidth(kHiraganaA, font), 26, 2);
    EXPECT_EQ(GetFontSize(font), 26);
    // A size of -1 selects 16, the same size the default font starts with, while an unknown handle
    // below reports -1 as its size.
    EXPECT_EQ(GetFontSize(CreateFont("", -1, -1, 0, -1)), 16);
    EXPECT_EQ(GetFontSize(4711), -1);
}

TEST_F(MediaTextTest, DrawingCharacterByCharacterMatchesTheWholeString) {
    const int font = CreateFont("", 26, 8, kFontTypeAntialias8x8, 1);
    const std::string text = std::string(kHiraganaA) + "gy";
    const auto whole = Render(3, 7, text, 0xFFFFFF, font, 0);

    SetRenderTarget(target_);
    ClearScreen();
    int x = 3;
    // Each part starts where the measured width of the previous ones ends. The exact pixel
    // comparison fails if measuring and drawing disagree by even one pixel, for instance through
    // rounding at a different point.
    for (const std::string& part : {std::string(kHiraganaA), std::string("g"), std::string("y")}) {
        DrawText(x, 7, part.c_str(), 0xFFFFFF, font, 0);
        x += GetTextWidth(part.c_str(), font);
    }
    SetRenderTarget(kBackBuffer);
    EXPECT_EQ(ReadPixels(target_, 0, 0, kW, kH), whole);
}

TEST_F(MediaTextTest, OpacityAppliesToText) {
    const int font = CreateFont("", 26, 6, kFontTypeAntialias8x8, 1);
    SetBlendMode(BlendMode::Alpha, 128);
    const auto pixels = Render(2, 2, kHiraganaA, 0xFFFFFF, font, 0);
    // Full opacity comes back before the checks, so a failure there cannot leave later drawing
    // half transparent.
    SetBlendMode(BlendMode::Alpha, 255);
    int strongest = 0;
    for (std::uint32_t p : pixels) strongest = std::max(strongest, Alpha(p));
    // A fully covered pixel should end at about 255 * 128 / 255 = 128. Where is no use here
    // because it counts alpha 255 only.
    EXPECT_NEAR(strongest, 128, 2);
}

TEST_F(MediaTextTest, BytesThatDoNotConvertStillTakeRoom) {
    const int font = CreateFont("", 20, 6, kFontTypeAntialias8x8, 1);
    // The z may directly follow the escape because it is no hex digit; a letter from a to f would
    // become part of it.
    const std::string broken = "\x85\x40z";  // an unassigned double-byte code, then z
    const std::string shown = platform::SjisToUtf8(broken);
    EXPECT_NE(shown.find('?'), std::string::npos);
    // The converted text is UTF-8 but is measured as Shift-JIS, which works as long as it holds
    // only ASCII, the same in both encodings.
    EXPECT_EQ(GetTextWidth(broken.c_str(), font), GetTextWidth(shown.c_str(), font));
    EXPECT_FALSE(Where(Render(0, 0, broken, 0xFFFFFF, font, 0), 0xFFFFFF).Empty());
}

class MediaFontLookupTest : public MediaTextTest {
protected:
    void SetUp() override {
        MediaTextTest::SetUp();
        // Without this the copy below would go ahead although the test is already skipped.
        if (IsSkipped()) return;
        if (!std::filesystem::exists(kProportionalFont)) GTEST_SKIP() << "fonts-vlgothic missing";
        const std::string dir = testing::ScratchDir("fonts");
        fontFile_ = dir + "/07テスト書体.ttf";
        // copy_file throws if the target exists, so the scratch folder must not still hold an
        // earlier copy.
        std::filesystem::copy_file(kProportionalFont, sorivane::testing::Utf8Path(fontFile_));
    }
    void TearDown() override {
        // Runs after skipped tests too, when the name may still be empty. It also repeats the
        // unregister that the first lookup test has already done.
        if (!fontFile_.empty()) UnregisterFontFile(testing::EnginePath(fontFile_).c_str());
        MediaTextTest::TearDown();
    }
    // The registered face is proportional; the fallback is not.
    static bool Proportional(int font) {
        // In a fixed-width face i and W advance equally, so the strict comparison is false for it.
        return GetTextWidth("i", font) < GetTextWidth("W", font);
    }
    static int Font(const std::string& utf8Face) {
        return CreateFont(platform::Utf8ToSjis(utf8Face).c_str(), 20, 6, kFontTypeAntialias8x8, 1);
    }

    std::string fontFile_;
};

TEST_F(MediaFontLookupTest, RegisteredFileIsFoundByFileNameAndFamily) {
    // Taken before registering, this shows that the name alone does not lead to the copied file.
    EXPECT_FALSE(Proportional(Font("07テスト書体")));
    ASSERT_EQ(RegisterFontFile(testing::EnginePath(fontFile_).c_str()), 0);
    EXPECT_TRUE(Proportional(Font("07テスト書体")));
    EXPECT_TRUE(Proportional(Font("VL Pゴシック")));
    // An unknown face takes the most recently registered file.
    EXPECT_TRUE(Proportional(Font("どこにもない書体")));

    UnregisterFontFile(testing::EnginePath(fontFile_).c_str());
    const int fallback = Font("07テスト書体");
    EXPECT_GT(fallback, 0);
    EXPECT_FALSE(Proportional(fallback));
    EXPECT_GT(GetTextWidth(kHiraganaA, fallback), 0);
}

TEST_F(MediaFontLookupTest, FilesThatAreNoFontsAreRefused) {
    const std::string notFont = testing::ScratchDir("fonts_bad") + "/偽物.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // registration reads it.
    std::ofstream(sorivane::testing::Utf8Path(notFont), std::ios::binary) << "not a font";
    EXPECT_EQ(RegisterFontFile(testing::EnginePath(notFont).c_str()), -1);
    EXPECT_EQ(RegisterFontFile(testing::EnginePath(notFont + ".missing").c_str()), -1);
}

}  // namespace
}  // namespace sorivane::media

namespace sorivane::media {
namespace {

class MediaTextLimitTest : public testing::MediaTest {};

TEST_F(MediaTextLimitTest, SizesFromAScriptAreHeldToTheLimits) {
    const int huge = CreateFont("", 8000, 6, kFontTypeNormal, 1);
    ASSERT_GT(huge, 0);
    // Too large a size is cut down to the limit, not refused: the handle is valid.
    EXPECT_EQ(GetFontSize(huge), kLargestFontSize);
    SetDefaultFontSize(8000);
    EXPECT_EQ(GetFontSize(kDefaultFont), kLargestFontSize);
    SetDefaultFontSize(16);

    // An edge of 3000 pixels would cover the whole screen from one glyph;
    // held to the limit it stays near the glyph.
    const int edged = CreateFont("", 16, 6, kFontTypeAntialiasEdge4x4, 3000);
    ASSERT_GT(edged, 0);
    const int screen = MakeRenderTarget(kScreenWidth, kScreenHeight, 1);
    ASSERT_GT(screen, 0);
    SetRenderTarget(screen);
    ClearScreen();
    DrawText(700, 500, "AB", 0xFFFFFF, edged, 0x0000FF);
    SetRenderTarget(kBackBuffer);
    EXPECT_EQ(ReadPixels(screen, 0, 0, 1, 1)[0], 0u);
    // This point lies 40 pixels further left than the largest edge can reach from x = 700, while
    // (705, 505) below lies within the first glyph's cell.
    EXPECT_EQ(ReadPixels(screen, 700 - kLargestEdgeSize - 40, 500, 1, 1)[0], 0u);
    EXPECT_NE(ReadPixels(screen, 705, 505, 1, 1)[0], 0u);
}

TEST_F(MediaTextLimitTest, TheGlyphCacheStaysBoundedAndStillDraws) {
    const int font = CreateFont("", 20, 6, kFontTypeNormal, 1);
    ASSERT_GT(font, 0);
    const int target = MakeRenderTarget(60, 30, 1);
    auto draw = [&](const std::string& sjis) {
        SetRenderTarget(target);
        ClearScreen();
        DrawText(2, 2, sjis.c_str(), 0xFFFFFF, font, 0);
        SetRenderTarget(kBackBuffer);
        return ReadPixels(target, 0, 0, 60, 30);
    };
    const std::vector<std::uint32_t> before = draw("Ag");

    // Several thousand different kanji, as a long game shows over time.
    std::string utf8;
    // Not every code point in this range exists in Shift-JIS, so fewer different glyphs than three
    // times the limit reach the font.
    for (char32_t c = 0x4E00; c < 0x4E00 + 3 * kGlyphCacheLimit; ++c) {
        // Builds three-byte UTF-8, which fits U+0800 to U+FFFF: 0x4E00 becomes E4 B8 80.
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    const std::string sjis = platform::Utf8ToSjis(utf8);
    SetRenderTarget(target);
    // One call draws the whole string, so the limit has to hold within a single DrawText, even for
    // characters far outside the 60-pixel target.
    DrawText(0, 0, sjis.c_str(), 0xFFFFFF, font, 0);
    SetRenderTarget(kBackBuffer);
    EXPECT_LE(CachedGlyphCount(font), kGlyphCacheLimit);
    EXPECT_GT(CachedGlyphCount(font), 0);
    // Whether or not A and g were dropped from the cache meanwhile, they must come out pixel for
    // pixel as before.
    EXPECT_EQ(draw("Ag"), before);
}

}  // namespace
}  // namespace sorivane::media

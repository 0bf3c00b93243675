#include "media/notice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "media/image.h"
#include "media/screen.h"
#include "media_test_support.h"
#include "support/media_bytes.h"

namespace sorivane::media {
namespace {

using NoticeTest = testing::MediaTest;

// The lower-left corner of the window, where the notice goes.
constexpr int kCornerX = 0;
constexpr int kCornerY = kScreenHeight - 48;
constexpr int kCornerW = 300;
constexpr int kCornerH = 48;

struct CornerLook {
    int white = 0;  // text
    int dark = 0;   // the box behind it
};

CornerLook Look(const std::vector<std::uint32_t>& pixels) {
    CornerLook look;
    for (std::uint32_t p : pixels) {
        const int r = testing::Red(p), g = testing::Green(p), b = testing::Blue(p);
        if (r > 200 && g > 200 && b > 200) ++look.white;
        if (r < 40 && g < 40 && b < 40) ++look.dark;
    }
    return look;
}

std::vector<std::uint32_t> Presented() { return ReadPresentedPixels(kCornerX, kCornerY, kCornerW, kCornerH); }
std::vector<std::uint32_t> BackBuffer() { return ReadPixels(kBackBuffer, kCornerX, kCornerY, kCornerW, kCornerH); }

// The game's frame: a grey picture over the whole screen (the notice's
// dark box and white text both differ from it).
void DrawGreyFrame(int grey) {
    ClearScreen();
    DrawImage(0, 0, grey, 0);
}

// The notice shows over the presented frame, in the corner, for its time;
// the back buffer, which the game's screens, thumbnails and screenshots are
// read from, never holds it; and it costs two presents, not one per frame.
TEST_F(NoticeTest, ANoticeIsDrawnOverThePresentedFrameOnlyForItsTime) {
    const int grey = sorivane::testing::MakePicture(kScreenWidth, kScreenHeight, 0xFF808080);
    ASSERT_NE(grey, -1);
    DrawGreyFrame(grey);
    ASSERT_EQ(FlipScreen(), 0);
    EXPECT_EQ(Look(Presented()).white, 0);

    ShowNotice("1.dat \x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1");  // 1.dat に書き込めません
    EXPECT_TRUE(NoticeShowing());
    const long long presented = PresentedFrames();
    DrawGreyFrame(grey);
    ASSERT_EQ(FlipScreen(), 0);
    EXPECT_EQ(PresentedFrames() - presented, 1);
    const CornerLook shown = Look(Presented());
    EXPECT_GT(shown.white, 20);
    EXPECT_GT(shown.dark, 200);
    const CornerLook underneath = Look(BackBuffer());
    EXPECT_EQ(underneath.white, 0);
    EXPECT_EQ(underneath.dark, 0);

    // The same frame again and again: not presented while the notice rests,
    // presented once more when it goes.
    for (int frame = 1; frame < kNoticeFrames; ++frame) {
        DrawGreyFrame(grey);
        ASSERT_EQ(FlipScreen(), 0);
    }
    EXPECT_FALSE(NoticeShowing());
    EXPECT_EQ(PresentedFrames() - presented, 2);
    EXPECT_EQ(Look(Presented()).white, 0);
    EXPECT_EQ(Look(Presented()).dark, 0);
}

// Troubles of one moment (a failed save, then a variable) are all read:
// one line each, the newest at the bottom.
TEST_F(NoticeTest, NoticesThatComeTogetherShowOneLineEach) {
    const int grey = sorivane::testing::MakePicture(kScreenWidth, kScreenHeight, 0xFF808080);
    const auto whiteInRows = [](int top, int bottom) {
        return Look(ReadPresentedPixels(0, top, 300, bottom - top)).white;
    };
    // Each line is a box of 28 pixels, 8 above the picture's bottom edge.
    ShowNotice("1.dat");
    DrawGreyFrame(grey);
    ASSERT_EQ(FlipScreen(), 0);
    EXPECT_GT(whiteInRows(564, 592), 0);
    EXPECT_EQ(whiteInRows(536, 564), 0);

    ShowNotice("system.dat");
    DrawGreyFrame(grey);
    ASSERT_EQ(FlipScreen(), 0);
    EXPECT_GT(whiteInRows(564, 592), whiteInRows(536, 564));  // the newer, longer one below
    EXPECT_GT(whiteInRows(536, 564), 0);
}

}  // namespace
}  // namespace sorivane::media

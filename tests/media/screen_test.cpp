#include "media/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "media/debug.h"
#include "media/image.h"
#include "media/text.h"
#include "media_test_support.h"

namespace sorivane::media {
namespace {

using MediaScreenTest = testing::MediaTest;

int restoreCalls = 0;
void CountRestore() { ++restoreCalls; }

// Pixels of the back buffer's top-left corner that are not black.
int LitPixels(int width, int height) {
    int lit = 0;
    for (std::uint32_t p : ReadPixels(kBackBuffer, 0, 0, width, height)) lit += (p & 0xFFFFFF) != 0;
    return lit;
}

TEST_F(MediaScreenTest, FlipDrawsTheDebugTextAtTheTopLeft) {
    ClearScreen();
    ASSERT_EQ(FlipScreen(), 0);
    EXPECT_EQ(LitPixels(200, 40), 0);

    DebugPrint("%s %d", "\x83\x8d\x81\x5b\x83\x68\x92\x86", 3);  // ロード中 3
    DebugPrint(".");
    EXPECT_STREQ(DebugText(), "\x83\x8d\x81\x5b\x83\x68\x92\x86 3.");
    ClearScreen();
    ASSERT_EQ(FlipScreen(), 0);
    EXPECT_GT(LitPixels(200, 20), 0);
    // Below the first line and away from the corner the screen stays black.
    EXPECT_EQ(std::vector<std::uint32_t>(ReadPixels(kBackBuffer, 300, 100, 50, 50)),
              std::vector<std::uint32_t>(2500, 0xFF000000u));

    DebugClear();
    EXPECT_STREQ(DebugText(), "");
    ClearScreen();
    FlipScreen();
    EXPECT_EQ(LitPixels(200, 40), 0);
}

TEST_F(MediaScreenTest, ModeSwitchesRunTheRestoreCallback) {
    restoreCalls = 0;
    SetRestoreCallback(CountRestore);
    EXPECT_EQ(IsWindowed(), 1);
    SetWindowMode(0);
    EXPECT_EQ(IsWindowed(), 0);
    EXPECT_EQ(restoreCalls, 1);
    EXPECT_EQ(FlipScreen(), 0);
    SetWindowMode(1);
    EXPECT_EQ(IsWindowed(), 1);
    EXPECT_EQ(restoreCalls, 2);
    SetRestoreCallback(nullptr);
    SetWindowMode(0);
    EXPECT_EQ(restoreCalls, 2);
}

TEST_F(MediaScreenTest, RenderTargetsKeepTheirPicturesAcrossAModeSwitch) {
    const testing::Bytes png = testing::SolidPng(4, 4, 0xFF336699);
    const int picture = CreateImageFromMemory(png.data(), png.size());
    const int target = MakeRenderTarget(4, 4, 1);
    SetRenderTarget(target);
    DrawImage(0, 0, picture, 1);
    SetWindowMode(0);
    SetWindowMode(1);
    EXPECT_EQ(CurrentRenderTarget(), target);
    EXPECT_EQ(ReadPixels(target, 0, 0, 1, 1)[0], 0xFF336699u);
}

// A scene of a background, and a render target (as a message window is)
// holding a picture at pictureX, drawn over it at (10, 10).
class FrameDrawingTest : public MediaScreenTest {
protected:
    void SetUp() override {
        MediaScreenTest::SetUp();
        const testing::Bytes back = testing::SolidPng(800, 600, 0xFF203040);
        const testing::Bytes mark = testing::SolidPng(2, 2, 0xFFFF0000);
        SetAsyncLoad(0);
        background_ = CreateImageFromMemory(back.data(), back.size());
        mark_ = CreateImageFromMemory(mark.data(), mark.size());
        window_ = MakeRenderTarget(40, 10, 1);
    }
    void DrawWindow(int pictureX) {
        SetRenderTarget(window_);
        ClearScreen();
        DrawImage(pictureX, 0, mark_, 1);
        SetRenderTarget(kBackBuffer);
    }
    void DrawScene(int pictureX) {
        ClearScreen();
        DrawWindow(pictureX);
        DrawImage(0, 0, background_, 0);
        DrawImage(10, 10, window_, 1);
    }
    int background_ = 0;
    int mark_ = 0;
    int window_ = 0;
};

TEST_F(FrameDrawingTest, AnUnchangedFrameIsNeitherComposedNorPresented) {
    struct Step {
        const char* what;
        int pictureX;
        const char* debugText;
        bool presents;
    };
    const Step steps[] = {
        {"the first frame", 0, "", true},
        {"the same again", 0, "", false},
        {"the same once more", 0, "", false},
        {"the window's picture moved", 2, "", true},
        {"unchanged after the move", 2, "", false},
        {"a debug text", 2, "x", true},
        {"the same debug text", 2, "x", false},
        {"the debug text gone", 2, "", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const long long presented = PresentedFrames();
        const long long drawn = DrawCommandsRun();
        DrawScene(step.pictureX);
        if (*step.debugText) DebugPrint("%s", step.debugText);
        ASSERT_EQ(FlipScreen(), 0);
        DebugClear();
        EXPECT_EQ(PresentedFrames() - presented, step.presents ? 1 : 0);
        if (step.presents) {
            EXPECT_GT(DrawCommandsRun(), drawn);
        } else {
            EXPECT_EQ(DrawCommandsRun(), drawn) << "nothing of the frame was drawn";
        }
    }
    // What the screen holds is the last frame's drawing all the same.
    EXPECT_EQ(ReadPixels(kBackBuffer, 12, 10, 1, 1)[0], 0xFFFF0000u);
    EXPECT_EQ(ReadPixels(kBackBuffer, 10, 10, 1, 1)[0], 0xFF203040u);
}

TEST_F(FrameDrawingTest, FramesThatAreNeverPresentedCostNoDrawing) {
    // Three frames run back to back (as while skipping), the third shown.
    DrawScene(0);
    DrawScene(4);
    const long long drawn = DrawCommandsRun();
    DrawScene(2);
    ASSERT_EQ(FlipScreen(), 0);
    // The shown frame's clear and two draws onto the screen, and the
    // window's clear and draw: the earlier frames' drawing was dropped.
    EXPECT_EQ(DrawCommandsRun() - drawn, 5);
    EXPECT_EQ(ReadPixels(kBackBuffer, 12, 10, 1, 1)[0], 0xFFFF0000u);
    EXPECT_EQ(ReadPixels(kBackBuffer, 14, 10, 1, 1)[0], 0xFF203040u);
}

TEST_F(FrameDrawingTest, DrawingQueuedBeforeAPictureGoesStillLands) {
    ClearScreen();
    DrawImage(0, 0, background_, 0);
    DrawWindow(0);
    DrawImage(10, 10, window_, 1);
    DrawImage(5, 5, mark_, 1);
    // Both released in the frame that drew them.
    DeleteHandle(mark_);
    DeleteHandle(window_);
    ASSERT_EQ(FlipScreen(), 0);
    EXPECT_EQ(ReadPixels(kBackBuffer, 5, 5, 1, 1)[0], 0xFFFF0000u);
    EXPECT_EQ(ReadPixels(kBackBuffer, 10, 10, 1, 1)[0], 0xFFFF0000u);
    // A render target's pixels read in the middle of a frame are there.
    const int target = MakeRenderTarget(4, 4, 1);
    SetRenderTarget(target);
    ClearScreen();
    DrawImage(0, 0, background_, 0);
    EXPECT_EQ(ReadPixels(target, 1, 1, 1, 1)[0], 0xFF203040u);
    SetRenderTarget(kBackBuffer);
}

TEST_F(MediaScreenTest, DesktopSizeIsKnown) {
    int w = 0, h = 0;
    GetDesktopSize(&w, &h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
}

TEST_F(MediaScreenTest, MessageBoxIsSkippedWithoutADisplay) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || (std::string(driver) != "dummy" && std::string(driver) != "offscreen")) {
        GTEST_SKIP() << "a real display would show the box and wait for a click";
    }
    // Nobody could click it away: it would block the test for ever.
    EXPECT_EQ(ShowMessageBox("Sorivane", "\x89\xe6\x91\x9c"), 0);
}

// A handle kept from an earlier session of the media layer names nothing in
// the next one, and the debug text of the old session is gone.
TEST(MediaLifecycle, NothingOfAnEndedSessionReachesTheNext) {
    ASSERT_EQ(MediaInit(), 0);
    const int oldFont = CreateFont("Sans", 20, -1, kFontTypeAntialias8x8, -1);
    const int oldPicture = MakeRenderTarget(16, 16, 1);
    ASSERT_NE(oldFont, -1);
    ASSERT_NE(oldPicture, -1);
    DebugPrint("old");
    MediaEnd();
    EXPECT_STREQ(DebugText(), "");

    ASSERT_EQ(MediaInit(), 0);
    const int newFont = CreateFont("Sans", 30, -1, kFontTypeAntialias8x8, -1);
    const int newPicture = MakeRenderTarget(32, 32, 1);
    EXPECT_NE(newFont, oldFont);
    EXPECT_NE(newPicture, oldPicture);
    int width = 0;
    int height = 0;
    EXPECT_EQ(GetImageSize(oldPicture, &width, &height), -1);
    MediaEnd();
}

TEST(MediaLifecycle, StartsAgainAfterAnEndWithOptionsSetBefore) {
    SetWindowMode(0);
    SetScreenMode(800, 600, 32, 60);
    SetWindowTitle("Sorivane");
    ASSERT_EQ(MediaInit(), 0);
    EXPECT_TRUE(MediaStarted());
    EXPECT_EQ(IsWindowed(), 0);
    EXPECT_EQ(SetRenderTarget(kBackBuffer), 0);
    MediaEnd();
    EXPECT_FALSE(MediaStarted());
    EXPECT_EQ(ClearScreen(), -1);
    EXPECT_EQ(FlipScreen(), -1);
    ASSERT_EQ(MediaInit(), 0);
    EXPECT_EQ(IsWindowed(), 1);  // options go back to their defaults at the end
    MediaEnd();
    MediaEnd();
}

TEST(MediaRandom, StaysInRangeAndFollowsTheSeed) {
    SeedRandom(7);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int value = Random(3);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 3);
        first.push_back(value);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 4u);  // both ends included
    SeedRandom(7);
    for (int expected : first) ASSERT_EQ(Random(3), expected);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-5), 0);
}

}  // namespace
}  // namespace sorivane::media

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

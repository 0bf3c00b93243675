/*
 * Checks how window pixels become positions on the 800 by 600 picture, and how mouse events become
 * per-frame state. The first tests call the mapping functions directly with fixed desktop sizes.
 * The later ones push events into the media layer, run a frame and read the fields of the single
 * Mouse. Both halves meet in CurrentFullScreenMapping(), a shared value that Update applies in
 * full screen and leaves unused in window mode.
 */
#include "engine/mouse.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/texts.h"
#include "media/debug.h"
#include "media/input.h"
#include "media/screen.h"
#include "support/media_session.h"

namespace sorivane::engine {
namespace {

TEST(FullScreenMappingTest, ScalesToTheNarrowerSideAndCentres) {
    struct Case {
        int width;
        int height;
        double scale;
        int offsetX;
        int offsetY;
    };
    // The scale is the smaller of width / 800 and height / 600, and half of what is left over
    // becomes the offset. For 1920x1080 that is min(2.4, 1.8) = 1.8; the picture is 1440 wide, so
    // (1920 - 1440) / 2 = 240 on each side.
    const Case cases[] = {
        {1920, 1080, 1.8, 240, 0},
        {1280, 1024, 1.6, 0, 32},
        {800, 600, 1.0, 0, 0},
        {1024, 768, 1.28, 0, 0},
        {1366, 768, 1.28, 171, 0},  // (1366 - 1024) / 2 = 171
        {1000, 1000, 1.25, 0, 125},
    };
    for (const Case& c : cases) {
        const FullScreenMapping mapping = ComputeFullScreenMapping(c.width, c.height);
        EXPECT_TRUE(mapping.computed);
        EXPECT_DOUBLE_EQ(mapping.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(mapping.offsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_EQ(mapping.offsetY, c.offsetY) << c.width << "x" << c.height;
    }
}

TEST(FullScreenMappingTest, UnknownDesktopSizeIsNotTakenAsComputed) {
    // One unusable side is enough to leave the mapping uncomputed.
    for (const auto& size : {std::pair{0, 0}, std::pair{1920, 0}, std::pair{-1, 600}}) {
        const FullScreenMapping mapping = ComputeFullScreenMapping(size.first, size.second);
        EXPECT_FALSE(mapping.computed);
        int x = 123;
        int y = 456;
        // A mapping that was not computed must leave the point as it was; dividing by a scale that
        // was never worked out would ruin it.
        MapToLogical(mapping, &x, &y);
        EXPECT_EQ(x, 123);
        EXPECT_EQ(y, 456);
    }
}

TEST(FullScreenMappingTest, MapsWindowPixelsBackTruncatingTowardZero) {
    struct Case {
        int width;
        int height;
        int x;
        int y;
        int expectedX;
        int expectedY;
    };
    // Each result is (pixel - offset) / scale with the fraction dropped: (1679 - 240) / 1.8 =
    // 799.4 gives 799. Points on the bars are not clamped, so callers can get negative values or
    // values beyond 799 and 599: (1023 - 32) / 1.6 = 619.4 gives 619.
    const Case cases[] = {
        {1920, 1080, 240, 0, 0, 0},
        {1920, 1080, 1679, 1079, 799, 599},
        {1920, 1080, 239, 0, 0, 0},     // offsetX - 1: -0.55 truncates to 0
        {1920, 1080, 238, 0, -1, 0},    // -1.1
        {1920, 1080, 0, 540, -133, 300},
        {1920, 1080, 1919, 0, 932, 0},  // on the right bar: beyond 799
        {1280, 1024, 0, 32, 0, 0},
        {1280, 1024, 1279, 991, 799, 599},
        {1280, 1024, 640, 31, 400, 0},   // top bar, -0.625 -> 0
        {1280, 1024, 640, 1023, 400, 619},
    };
    for (const Case& c : cases) {
        int x = c.x;
        int y = c.y;
        MapToLogical(ComputeFullScreenMapping(c.width, c.height), &x, &y);
        EXPECT_EQ(x, c.expectedX) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        EXPECT_EQ(y, c.expectedY) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
}

// The Mouse as the main loop drives it: real window events pushed through
// the media layer, one ProcessMessages and one Update per frame.
class MouseTest : public testing::MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        mouse = Mouse::Create();
        ASSERT_NE(mouse, nullptr);
    }

    // Messages are taken in before Update, so what a test pushed beforehand can show in the fields
    // when this returns.
    void Frame() {
        media::ProcessMessages();
        mouse->Update();
    }

    // Borrowed from the Mouse class, which hands it out in Create and ends it in Destroy; the
    // fixture does not free it.
    Mouse* mouse = nullptr;
};

TEST_F(MouseTest, StartsAtZero) {
    const Mouse& m = *mouse;
    for (int field : {m.x, m.y, m.leftCount, m.leftPressX, m.leftPressY, m.rightCount, m.rightPressX,
                      m.rightPressY, m.middleCount, m.middlePressX, m.middlePressY, m.wheel}) {
        EXPECT_EQ(field, 0);
    }
    EXPECT_EQ(Mouse::Instance(), mouse);
}

TEST_F(MouseTest, SecondCreateKeepsTheFirstAndSaysSo) {
    // A marker value: if the second Create reset or replaced the object, the 7 would be gone.
    mouse->leftCount = 7;
    // Emptied first, so that the message found below can only come from the second Create.
    media::DebugClear();
    EXPECT_EQ(Mouse::Create(), mouse);
    EXPECT_EQ(Mouse::Instance()->leftCount, 7);
    EXPECT_NE(std::strstr(media::DebugText(), texts::kMouseExists), nullptr);
    Mouse::Destroy();
    EXPECT_EQ(Mouse::Instance(), nullptr);
}

TEST_F(MouseTest, CountsFramesHeldAndKeepsThePressPosition) {
    media::PushMouseMotion(100, 200);
    // Queued together with the motion, yet the press is counted one frame later, when the pointer
    // is already at its new place.
    media::PushMouseButton(media::kMouseLeft, true);
    Frame();  // the pointer arrives
    EXPECT_EQ(mouse->leftCount, 0);
    Frame();  // and is pressed there
    EXPECT_EQ(mouse->x, 100);
    EXPECT_EQ(mouse->y, 200);
    EXPECT_EQ(mouse->leftCount, 1);
    EXPECT_EQ(mouse->leftPressX, 100);
    EXPECT_EQ(mouse->leftPressY, 200);

    media::PushMouseMotion(300, 50);
    Frame();
    EXPECT_EQ(mouse->leftCount, 2);
    EXPECT_EQ(mouse->x, 300);
    EXPECT_EQ(mouse->leftPressX, 100);  // held: still where it went down

    // With no motion queued ahead of it, the release takes effect in the very next frame.
    media::PushMouseButton(media::kMouseLeft, false);
    Frame();
    EXPECT_EQ(mouse->leftCount, 0);
    EXPECT_EQ(mouse->leftPressX, 100);  // kept after release
    EXPECT_EQ(mouse->leftPressY, 200);

    // Presses of different buttons share a frame, and both take the pointer's present position,
    // 300,50, as their press position.
    media::PushMouseButton(media::kMouseRight, true);
    media::PushMouseButton(media::kMouseMiddle, true);
    Frame();
    EXPECT_EQ(mouse->leftCount, 0);
    EXPECT_EQ(mouse->rightCount, 1);
    EXPECT_EQ(mouse->middleCount, 1);
    EXPECT_EQ(mouse->rightPressX, 300);
    EXPECT_EQ(mouse->middlePressY, 50);
}

// A click quicker than a frame still counts as one press: 1 in the frame
// after it, 0 in the next.
TEST_F(MouseTest, APressAndReleaseBetweenTwoFramesIsOneClick) {
    Frame();
    media::PushMouseButton(media::kMouseLeft, true);
    media::PushMouseButton(media::kMouseLeft, false);
    Frame();
    EXPECT_EQ(mouse->leftCount, 1);
    Frame();
    EXPECT_EQ(mouse->leftCount, 0);
    // One more frame shows that the held-back release leaves nothing behind to be counted later.
    Frame();
    EXPECT_EQ(mouse->leftCount, 0);
}

TEST_F(MouseTest, WheelHoldsTheNotchesSinceThePreviousFrame) {
    // Notches pushed before one frame add up, 2 + 1 = 3, and a frame without any reads 0. The sign
    // is kept for the other direction.
    media::PushMouseWheel(2);
    media::PushMouseWheel(1);
    Frame();
    EXPECT_EQ(mouse->wheel, 3);
    Frame();
    EXPECT_EQ(mouse->wheel, 0);
    media::PushMouseWheel(-1);
    Frame();
    EXPECT_EQ(mouse->wheel, -1);
}

TEST_F(MouseTest, WindowModeIgnoresAComputedMapping) {
    // If this mapping were applied, x would come out as (10 - 240) / 1.8 = -127 and y as 20 / 1.8
    // = 11.
    CurrentFullScreenMapping() = ComputeFullScreenMapping(1920, 1080);
    ASSERT_NE(media::IsWindowed(), 0);
    media::PushMouseMotion(10, 20);
    Frame();
    EXPECT_EQ(mouse->x, 10);
    EXPECT_EQ(mouse->y, 20);
}

TEST_F(MouseTest, FullScreenUsesTheMappingWorkedOutOnce) {
    // A mapping already in place is never worked out again, whatever the
    // desktop size says now.
    CurrentFullScreenMapping() = ComputeFullScreenMapping(1920, 1080);
    media::SetWindowMode(0);
    if (media::IsWindowed() != 0) GTEST_SKIP() << "no full screen on this video driver";
    media::PushMouseMotion(240 + 19, 37);  // 10.55, 20.55
    Frame();
    EXPECT_EQ(mouse->x, 10);
    EXPECT_EQ(mouse->y, 20);
    EXPECT_DOUBLE_EQ(CurrentFullScreenMapping().scale, 1.8);
    // Puts the window back for whatever runs next. The skip above leaves before this line, but in
    // that case the window is still in window mode.
    media::SetWindowMode(1);
}

TEST_F(MouseTest, FullScreenWorksOutTheMappingFromTheDesktop) {
    media::SetWindowMode(0);
    if (media::IsWindowed() != 0) GTEST_SKIP() << "no full screen on this video driver";
    int width = 0;
    int height = 0;
    media::GetDesktopSize(&width, &height);
    // No mapping is set beforehand, so this first full-screen frame has to fill it in from the
    // desktop size.
    Frame();
    const FullScreenMapping expected = ComputeFullScreenMapping(width, height);
    // Compared with the expected flag rather than with true, because a driver may report no usable
    // desktop size; then both sides are uncomputed.
    EXPECT_EQ(CurrentFullScreenMapping().computed, expected.computed);
    EXPECT_DOUBLE_EQ(CurrentFullScreenMapping().scale, expected.scale);
    EXPECT_EQ(CurrentFullScreenMapping().offsetX, expected.offsetX);
    EXPECT_EQ(CurrentFullScreenMapping().offsetY, expected.offsetY);
    media::SetWindowMode(1);
}

}  // namespace
}  // namespace sorivane::engine

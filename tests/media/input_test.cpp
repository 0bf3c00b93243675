#include "media/input.h"

#include <gtest/gtest.h>

#include "media/screen.h"
#include "media_test_support.h"

namespace sorivane::media {
namespace {

using MediaInputTest = testing::MediaTest;

TEST_F(MediaInputTest, PushedEventsDriveTheMouseState) {
    PushMouseMotion(120, 340);
    PushMouseButton(kMouseLeft, true);
    PushMouseButton(kMouseMiddle, true);
    EXPECT_EQ(GetMouseButtons(), 0);  // nothing is seen before the events are handled
    EXPECT_EQ(ProcessMessages(), 0);
    int x = 0, y = 0;
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 340);
    EXPECT_EQ(GetMouseButtons(), kMouseLeft | kMouseMiddle);

    PushMouseButton(kMouseLeft, false);
    PushMouseButton(kMouseRight, true);
    PushMouseMotion(799, 0);
    ProcessMessages();
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(GetMouseButtons(), kMouseRight | kMouseMiddle);
}

TEST_F(MediaInputTest, WheelNotchesAccumulateUntilReset) {
    PushMouseWheel(1);
    PushMouseWheel(2);
    PushMouseWheel(-1);
    ProcessMessages();
    EXPECT_EQ(GetMouseWheel(false), 2);
    EXPECT_EQ(GetMouseWheel(true), 2);
    EXPECT_EQ(GetMouseWheel(true), 0);
    PushMouseWheel(-3);
    ProcessMessages();
    EXPECT_EQ(GetMouseWheel(true), -3);
}

TEST_F(MediaInputTest, QuitIsReportedFromThenOn) {
    EXPECT_EQ(ProcessMessages(), 0);
    PushQuit();
    EXPECT_NE(ProcessMessages(), 0);
    EXPECT_NE(ProcessMessages(), 0);
}

TEST_F(MediaInputTest, StateStartsAfreshWithEachStart) {
    PushMouseMotion(5, 6);
    PushMouseButton(kMouseLeft, true);
    PushQuit();
    ProcessMessages();
    MediaEnd();
    ASSERT_EQ(MediaInit(), 0);
    EXPECT_EQ(ProcessMessages(), 0);
    EXPECT_EQ(GetMouseButtons(), 0);
}

}  // namespace
}  // namespace sorivane::media

#include "media/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/detail/click_latch.h"
#include "media/screen.h"
#include "media_test_support.h"

namespace sorivane::media {
namespace {

using MediaInputTest = testing::MediaTest;

// What one frame's ProcessMessages is given, and what it then shows.
struct Input {
    enum What { kMove, kDown, kUp } what;
    int a;  // x, or the button
    int b;  // y
};
Input Move(int x, int y) { return {Input::kMove, x, y}; }
Input Down(int button) { return {Input::kDown, button, 0}; }
Input Up(int button) { return {Input::kUp, button, 0}; }

struct FrameStep {
    std::vector<Input> arrived;  // pushed before the frame, in order
    int x;
    int y;
    int buttons;
};

constexpr int kL = kMouseLeft;
constexpr int kR = kMouseRight;
constexpr int kM = kMouseMiddle;

// Every click the window receives is seen as a press in one frame and a
// release in a later one, in order, wherever the frames fall.
TEST_F(MediaInputTest, EveryClickIsSeenPressedThenReleased) {
    struct Case {
        const char* name;
        std::vector<FrameStep> frames;
    };
    const Case cases[] = {
        {"press and release within one frame", {{{Down(kL), Up(kL)}, 0, 0, kL}, {{}, 0, 0, 0}, {{}, 0, 0, 0}}},
        {"two clicks within one frame",
         {{{Down(kL), Up(kL), Down(kL), Up(kL)}, 0, 0, kL},
          {{}, 0, 0, 0},
          {{}, 0, 0, kL},
          {{}, 0, 0, 0},
          {{}, 0, 0, 0}}},
        {"press in one frame, release in the next", {{{Down(kL)}, 0, 0, kL}, {{}, 0, 0, kL}, {{Up(kL)}, 0, 0, 0}}},
        // The pointer jumps and clicks at once (as xdotool mousemove X Y
        // click 1 does): it is seen arriving first, then pressed there.
        {"move and click at once",
         {{{Move(120, 340), Down(kL), Up(kL)}, 120, 340, 0}, {{}, 120, 340, kL}, {{}, 120, 340, 0}}},
        {"move, click, move away at once",
         {{{Move(120, 340), Down(kL), Up(kL), Move(700, 500)}, 120, 340, 0},
          {{}, 120, 340, kL},
          {{}, 120, 340, 0},
          {{}, 700, 500, 0}}},
        // A press is seen where it happened, moves after it in the next frame.
        {"press then move within one frame", {{{Down(kL), Move(10, 20)}, 0, 0, kL}, {{}, 10, 20, kL}}},
        {"moves while held", {{{Down(kL)}, 0, 0, kL}, {{Move(300, 50)}, 300, 50, kL}, {{Up(kL)}, 300, 50, 0}}},
        {"moves alone end where the last one did", {{{Move(1, 2), Move(3, 4), Move(799, 599)}, 799, 599, 0}}},
        {"different buttons change together",
         {{{Move(5, 6)}, 5, 6, 0},
          {{Down(kL), Down(kM)}, 5, 6, kL | kM},
          {{Up(kL), Down(kR), Move(799, 0)}, 5, 6, kR | kM},
          {{}, 799, 0, kR | kM}}},
        {"a release of a button not down changes nothing", {{{Up(kR)}, 0, 0, 0}, {{Down(kR)}, 0, 0, kR}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MediaEnd();  // each case starts with the pointer at 0, 0, nothing held
        ASSERT_EQ(MediaInit(), 0);
        int frame = 0;
        for (const FrameStep& step : c.frames) {
            SCOPED_TRACE("frame " + std::to_string(frame++));
            const int shownBefore = GetMouseButtons();
            for (const Input& input : step.arrived) {
                if (input.what == Input::kMove) PushMouseMotion(input.a, input.b);
                if (input.what != Input::kMove) PushMouseButton(input.a, input.what == Input::kDown);
            }
            EXPECT_EQ(GetMouseButtons(), shownBefore);  // nothing is seen before the frame takes it in
            ASSERT_EQ(ProcessMessages(), 0);
            int x = -1, y = -1;
            GetMousePosition(&x, &y);
            EXPECT_EQ(x, step.x);
            EXPECT_EQ(y, step.y);
            EXPECT_EQ(GetMouseButtons(), step.buttons);
        }
    }
}

// A flood of synthetic clicks is cut short instead of keeping the game
// busy replaying it; every click kept is whole and the button ends up.
TEST_F(MediaInputTest, AFloodOfClicksIsCutToWholeClicks) {
    for (int i = 0; i < 500; ++i) {
        PushMouseButton(kMouseLeft, true);
        PushMouseButton(kMouseLeft, false);
    }
    int presses = 0;
    int before = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        ProcessMessages();
        if (GetMouseButtons() == kMouseLeft && before == 0) ++presses;
        before = GetMouseButtons();
    }
    EXPECT_EQ(presses, static_cast<int>(detail::ClickLatch::kMaxWaitingChanges / 2));
    EXPECT_EQ(GetMouseButtons(), 0);
    // The next click is seen as usual.
    PushMouseButton(kMouseLeft, true);
    PushMouseButton(kMouseLeft, false);
    ProcessMessages();
    EXPECT_EQ(GetMouseButtons(), kMouseLeft);
    ProcessMessages();
    EXPECT_EQ(GetMouseButtons(), 0);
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
    PushMouseButton(kMouseLeft, true);  // still waiting: the pointer arrives first
    PushQuit();
    ProcessMessages();
    MediaEnd();
    ASSERT_EQ(MediaInit(), 0);
    EXPECT_EQ(ProcessMessages(), 0);
    EXPECT_EQ(ProcessMessages(), 0);
    EXPECT_EQ(GetMouseButtons(), 0);
    int x = -1, y = -1;
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

}  // namespace
}  // namespace sorivane::media

/*
 * Checks the integer arithmetic behind moves, fades and centring with plain numbers, without a
 * scene or a window. Steps count from 1 to the number of frames, and the last step must land
 * exactly on the target or the end of the fade.
 */
#include "events/move_steps.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace sorivane::events {
namespace {

// Collects the position after each step. The start itself is not in the list, and with zero frames
// the list is empty.
std::vector<int> Positions(int start, int target, int frames) {
    std::vector<int> out;
    for (int step = 1; step <= frames; ++step) out.push_back(StepPosition(start, target, frames, step));
    return out;
}

TEST(MoveStepsTest, PositionsDivideBeforeTheyMultiply) {
    EXPECT_EQ(Positions(100, 150, 10),
              (std::vector<int>{105, 110, 115, 120, 125, 130, 135, 140, 145, 150}));
    // 10 / 3 = 3.333..; times 3 is 10.0 again in double precision.
    EXPECT_EQ(Positions(0, 10, 3), (std::vector<int>{3, 6, 10}));
    // Truncation goes toward zero on the way left as well.
    EXPECT_EQ(Positions(0, -10, 3), (std::vector<int>{-3, -6, -10}));
    EXPECT_EQ(Positions(-200, 280, 40).back(), 280);
}

TEST(MoveStepsTest, FadesReachTheirEndOnTheLastStep) {
    std::vector<int> in;
    std::vector<int> out;
    for (int step = 1; step <= 4; ++step) {
        in.push_back(FadeInAlpha(0, 4, step));
        out.push_back(FadeOutAlpha(255, 4, step));
    }
    // A step is 255 / 4 = 63.75, and its multiples are truncated to 63, 127, 191 and 255. Fading
    // out subtracts these truncated amounts, so the first value is 255 - 63 = 192, not 191.
    EXPECT_EQ(in, (std::vector<int>{63, 127, 191, 255}));
    EXPECT_EQ(out, (std::vector<int>{192, 128, 64, 0}));
    EXPECT_EQ(FadeInAlpha(255, 7, 3), 255);
    EXPECT_EQ(FadeOutAlpha(0, 7, 3), 0);
}

TEST(MoveStepsTest, CentringTruncatesEachHalfOnItsOwn) {
    EXPECT_EQ(CenteredStart(400, 101), 150);
    EXPECT_EQ(CenteredStart(401, 101), 150);
    // 95 / 2 gives 47 and 200 / 2 gives 100, so the start is -53. Halving the difference of -105
    // would give -52.
    EXPECT_EQ(CenteredStart(95, 200), -53);
}

TEST(MoveStepsTest, ExtremeNumbersStayWithinInt) {
    // The distance here is 4294967295, which does not fit in a 32-bit int, so it must not be
    // computed in one.
    EXPECT_EQ(StepPosition(INT_MIN, INT_MAX, 1, 1), INT_MAX);
    EXPECT_EQ(StepPosition(INT_MAX, INT_MIN, 1, 1), INT_MIN);
    EXPECT_EQ(StepPosition(0, INT_MAX, INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(StepPosition(5, 6, INT_MAX, 1), 5);
}

}  // namespace
}  // namespace sorivane::events

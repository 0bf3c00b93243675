// When the frame loop's next frame is due, on a clock the test moves: the
// timer's rhythm, a late frame, a stall, and the rhythm after a rest.
#include <gtest/gtest.h>

#include <cstdint>

#include "media/detail/frame_pacer.h"

namespace sorivane::media::detail {
namespace {

// 600 ticks a second: a frame at 60 per second is 10 ticks.
constexpr std::uint64_t kFrequency = 600;
constexpr std::uint64_t kPeriod = 10;

std::uint64_t fakeNow = 0;
int sleeps = 0;

std::uint64_t FakeNow() { return fakeNow; }
std::uint64_t FakeFrequency() { return kFrequency; }
void FakeSleepUntil(std::uint64_t deadline) {
    ++sleeps;
    if (deadline > fakeNow) fakeNow = deadline;
}

const PacerClock kFakeClock{&FakeNow, &FakeFrequency, &FakeSleepUntil};

class FramePacerTest : public testing::Test {
protected:
    void SetUp() override {
        fakeNow = 1000;
        sleeps = 0;
        pacer.Configure(60, 0);
    }
    // A frame that takes `work` ticks, then the wait for the next one;
    // returns when that next frame begins.
    std::uint64_t Frame(std::uint64_t work) {
        fakeNow += work;
        pacer.WaitForNextFrame(true);
        return fakeNow;
    }

    FramePacer pacer{kFakeClock};
};

TEST_F(FramePacerTest, SteadyFramesBeginOnePeriodApartWhateverTheirWork) {
    const std::uint64_t first = Frame(3);
    EXPECT_EQ(first, 1000 + kPeriod);
    EXPECT_EQ(Frame(1), first + kPeriod);
    EXPECT_EQ(Frame(9), first + 2 * kPeriod);
}

// The first frame maps the window and its time counts from when the window
// was made: a slow one is followed at once, not after a whole period more.
TEST_F(FramePacerTest, ALongFirstFrameIsFollowedAtOnceAndTheRhythmGoesOnFromThere) {
    const std::uint64_t second = Frame(25);
    EXPECT_EQ(second, 1025u);
    EXPECT_EQ(Frame(2), second + kPeriod);
}

TEST_F(FramePacerTest, AStallStartsAFreshRhythmInsteadOfRacingThroughMissedFrames) {
    const std::uint64_t first = Frame(1);
    const std::uint64_t afterStall = Frame(100);
    EXPECT_EQ(afterStall, first + 100 + kPeriod);
    EXPECT_EQ(Frame(1), afterStall + kPeriod);
}

// After a rest the frame that follows runs at once; the next is due one
// period after that frame began, not one period after its work.
TEST_F(FramePacerTest, AfterARestTheRhythmCountsFromTheRestsEnd) {
    Frame(1);
    fakeNow += 500;  // the rest
    pacer.StartAfresh();
    const std::uint64_t restEnded = fakeNow;
    EXPECT_EQ(Frame(4), restEnded + kPeriod);
    EXPECT_EQ(Frame(4), restEnded + 2 * kPeriod);
}

TEST_F(FramePacerTest, AnUnpacedLoopNeverSleeps) {
    pacer.SetEnabled(false);
    for (int i = 0; i < 3; ++i) Frame(1);
    EXPECT_EQ(sleeps, 0);
    EXPECT_EQ(fakeNow, 1003u);
}

// With vsync on a display of the game's rate the presents set the pace; a
// present that does not wait is held to the period, and an unchanged frame
// (nothing presented) keeps the display's rhythm by the clock.
TEST_F(FramePacerTest, UnderVsyncPresentsThatWaitAreNotDelayedFurther) {
    pacer.Configure(60, 60);
    EXPECT_EQ(Frame(kPeriod), 1000 + kPeriod);
    EXPECT_EQ(Frame(kPeriod), 1000 + 2 * kPeriod);
    EXPECT_EQ(sleeps, 0);
    EXPECT_EQ(Frame(2), 1000 + 3 * kPeriod);
    EXPECT_EQ(sleeps, 1);
    fakeNow += 1;
    pacer.WaitForNextFrame(false);
    EXPECT_EQ(fakeNow, 1000 + 4 * kPeriod);
}

}  // namespace
}  // namespace sorivane::media::detail

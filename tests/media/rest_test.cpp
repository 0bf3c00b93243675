// The frame loop's sleep through frames that need no work: how many frames
// it reports as passed, what ends it, and when it does not sleep at all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

#include "media/detail/async_decoder.h"
#include "media/input.h"
#include "media/notice.h"
#include "media/screen.h"
#include "media_test_support.h"

namespace sorivane::media {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kFrame = std::chrono::microseconds(16'667);

class RestTest : public testing::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        SetFramePacing(true);
        // The window's own first events are the first frame's, not a rest's.
        ProcessMessages();
    }
    void TearDown() override {
        SetFramePacing(false);
        MediaTest::TearDown();
    }
};

// Nothing asked of it, or something that needs every frame: it returns at
// once, having slept through nothing.
TEST_F(RestTest, RefusesWhenFramesMustRun) {
    const struct {
        const char* why;
        int frames;
        void (*before)();
    } cases[] = {
        {"no frames to sleep", 0, [] {}},
        {"fewer than none", -3, [] {}},
        {"frames not paced", 30, [] { SetFramePacing(false); }},
        {"input already waits", 30, [] { PushMouseButton(kMouseLeft, true); }},
        {"a press still to show", 30,
         [] {
             // Arriving with the pointer's jump, the press waits a frame
             // after the one that shows the pointer there.
             PushMouseMotion(40, 30);
             PushMouseButton(kMouseRight, true);
             ProcessMessages();
         }},
        // Last: it stays for seconds.
        {"a notice counts down", 30, [] { ShowNotice("notice"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SetFramePacing(true);
        c.before();
        const long long rests = Rests();
        const auto start = Clock::now();
        EXPECT_EQ(RestUntilInput(c.frames), 0);
        EXPECT_EQ(Rests(), rests);
        EXPECT_LT(Clock::now() - start, 1s) << "returned at once";
        // The input goes to its frames.
        for (int frame = 0; frame < 3; ++frame) ProcessMessages();
    }
}

TEST_F(RestTest, RefusesWhilePicturesDecode) {
    static const unsigned char kNotAPicture[] = {1, 2, 3, 4};
    detail::AsyncDecoder& decoder = detail::Decoder();
    const std::uint64_t job = decoder.Submit(-1, kNotAPicture, sizeof kNotAPicture);
    const long long rests = Rests();
    EXPECT_EQ(RestUntilInput(30), 0) << "a decoded picture changes the screen when it arrives";
    EXPECT_EQ(Rests(), rests);
    decoder.Cancel(job);
}

// Nothing arrives: it sleeps the frames asked, all of them and no fewer,
// and reports them all.
TEST_F(RestTest, SleepsTheFramesAskedWhenNothingArrives) {
    for (const int frames : {1, 3}) {
        SCOPED_TRACE(frames);
        const long long rests = Rests();
        const auto start = Clock::now();
        EXPECT_EQ(RestUntilInput(frames), frames);
        EXPECT_GE(Clock::now() - start, frames * kFrame - 1ms) << "woke early";
        EXPECT_EQ(Rests(), rests + 1);
    }
}

// Input ends the sleep, stays queued for the next frame, and the frames
// reported are those begun before it came: never more than were asked, and
// none made of an endless wait (INT_MAX frames).
TEST_F(RestTest, InputEndsTheSleepAndCountsTheFramesBegunBeforeIt) {
    const struct {
        int frames;
    } cases[] = {{INT_MAX}, {600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        const long long rests = Rests();
        std::atomic<bool> over{false};
        std::thread clicker([&] {
            const auto deadline = Clock::now() + 3s;
            while (Rests() == rests && !over.load() && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(60ms);
            if (!over.load()) PushMouseButton(kMouseLeft, true);
        });
        const auto start = Clock::now();
        const int passed = RestUntilInput(c.frames);
        const auto took = Clock::now() - start;
        over = true;
        clicker.join();
        EXPECT_EQ(Rests(), rests + 1);
        EXPECT_LT(took, 3s) << "the click woke it, not the look-around";
        EXPECT_GE(passed, 1);
        EXPECT_LE(passed, took / kFrame + 1);
        // The click is still there for the frame that follows.
        SDL_PumpEvents();
        EXPECT_EQ(SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN), 1);
        ProcessMessages();
        PushMouseButton(kMouseLeft, false);
        ProcessMessages();
    }
}

}  // namespace
}  // namespace sorivane::media

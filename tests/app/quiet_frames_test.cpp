// The frame loop sleeps through frames in which every event only waits, for
// the player or for a number of frames, and no script can tell: input ends
// the sleep and is handled in the very next frame, and a wait of N frames
// still ends on its N-th frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/player.h"
#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/mouse.h"
#include "engine/quiet_frame.h"
#include "events/wait.h"
#include "media/input.h"
#include "media/screen.h"
#include "support/media_session.h"
#include "support/scripted_event.h"

namespace sorivane::app {
namespace {

// A chapter with one sequence: a message-like event that only waits for a
// click, then a wait of kWaitFrames frames, then an event that marks the end.
class QuietFramesTest : public testing::MediaSession {
protected:
    // A second: long enough for a click pushed early in it to land in it,
    // however slowly a busy machine wakes the clicking thread.
    static constexpr int kWaitFrames = 60;

    void SetUp() override {
        MediaSession::SetUp();
        System* system = System::Create();
        system->project.AddChapter("c", "root", {});
        sequence_ = &system->project.ChapterSequences("c").AddSequence("s", "", {});
        auto waiting = std::make_unique<testing::ScriptedEvent>("waiting");
        waiting_ = waiting.get();
        waiting_->takesInput = true;
        waiting_->onRun = [this] {
            clickSeenAt_ = mouse_->leftCount == 1 ? waiting_->runs : clickSeenAt_;
            if (mouse_->leftCount == 1) {
                waiting_->codes.push_back(engine::kNext);
            } else {
                engine::StayQuiet();
            }
        };
        sequence_->AddEvent(std::move(waiting));
        auto wait = std::make_unique<events::Wait>();
        wait->SetSource("WaitTime:" + std::to_string(kWaitFrames) + "\n");
        sequence_->AddEvent(std::move(wait));
        auto end = std::make_unique<testing::ScriptedEvent>("end");
        end_ = end.get();
        end_->onRun = [this] {
            if (end_->runs != 1) return;
            restsAtEnd_ = media::Rests();
            endAt_ = FrameNumber();
        };
        sequence_->AddEvent(std::move(end));
        mouse_ = engine::Mouse::Create();
    }
    void TearDown() override {
        media::SetFramePacing(false);
        MediaSession::TearDown();
    }
    // A click as a person gives it: pressed, and released a frame later.
    void Click() {
        media::PushMouseButton(media::kMouseLeft, true);
        ASSERT_TRUE(RunFrame());
        media::PushMouseButton(media::kMouseLeft, false);
    }
    // Frames of play so far: those run and those slept through.
    static long long FrameNumber() {
        return static_cast<long long>(engine::State().FramesRun + engine::State().FramesSlept);
    }
    // Frames from the one after the click until the end event first runs,
    // slept ones included.
    int FramesUntilTheEnd() {
        const long long first = FrameNumber();
        for (int turn = 0; end_->runs == 0 && turn < 1000; ++turn) EXPECT_TRUE(RunFrame());
        return static_cast<int>(endAt_ - first);
    }

    engine::Sequence* sequence_ = nullptr;
    testing::ScriptedEvent* waiting_ = nullptr;
    testing::ScriptedEvent* end_ = nullptr;
    engine::Mouse* mouse_ = nullptr;
    int clickSeenAt_ = 0;
    long long restsAtEnd_ = 0;  // when the end event first ran
    long long endAt_ = 0;
};

TEST_F(QuietFramesTest, AQuietFrameSleepsAndInputEndsTheSleepForTheNextFrame) {
    media::SetFramePacing(true);
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(media::Rests(), 0) << "the first frame is shown: no sleep before it is";
    // The window's first appearance asks for one more present; then the
    // unchanged, quiet frames sleep.
    for (int frame = 0; frame < 5 && media::Rests() == 0; ++frame) ASSERT_TRUE(RunFrame());
    ASSERT_EQ(media::Rests(), 1);

    // A click pushed while the loop sleeps wakes it long before the sleep's
    // one-second look-around, and the frame right after sees it.
    std::thread clicker([] {
        while (media::Rests() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        media::PushMouseButton(media::kMouseLeft, true);
    });
    const int runs = waiting_->runs;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunFrame());
    const auto slept = std::chrono::steady_clock::now() - start;
    clicker.join();
    EXPECT_EQ(media::Rests(), 2);
    EXPECT_LT(slept, std::chrono::milliseconds(900));
    EXPECT_EQ(waiting_->runs, runs + 1);
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(waiting_->runs, runs + 2) << "one engine frame per loop turn: none are made up after a sleep";
    EXPECT_EQ(clickSeenAt_, runs + 2);
}

TEST_F(QuietFramesTest, AWaitOfNFramesEndsAtTheSameFrameWithAndWithoutSleeping) {
    struct Case {
        bool paced;  // only a paced loop sleeps
    };
    int frames[2] = {0, 0};
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.paced);
        media::SetFramePacing(c.paced);
        sequence_->SetCounter(0);
        sequence_->CurrentEvent()->Begin(0);
        waiting_->codes.clear();
        end_->runs = 0;
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(RunFrame());
        const long long rests = media::Rests();
        Click();
        const auto start = std::chrono::steady_clock::now();
        const long long runBefore = static_cast<long long>(engine::State().FramesRun);
        frames[c.paced ? 1 : 0] = FramesUntilTheEnd();
        const auto took = std::chrono::steady_clock::now() - start;
        const long long run = static_cast<long long>(engine::State().FramesRun) - runBefore;
        if (c.paced) {
            // The wait's frames were slept through, not run...
            EXPECT_GT(restsAtEnd_, rests);
            EXPECT_LT(run, kWaitFrames / 2);
            // ...and still lasted their time: sleeping made nothing early.
            EXPECT_GE(took, std::chrono::milliseconds(1000 * (kWaitFrames - 1) / 60));
        } else {
            EXPECT_EQ(restsAtEnd_, rests);
            EXPECT_EQ(run, frames[0]);
        }
    }
    EXPECT_EQ(frames[0], frames[1]);
    // The wait holds its frames and one more to pass on to the end.
    EXPECT_EQ(frames[1], kWaitFrames + 2);
}

// A click during a slept wait ends the sleep, and the frame after it sees
// the click, as the frame after the click's arrival always did; the wait
// still ends on its own frame.
TEST_F(QuietFramesTest, InputDuringASleptWaitIsSeenInTheNextFrameAndTheWaitKeepsItsLength) {
    // A button-like event beside the wait: takes the mouse, notes the frame
    // of a press, and otherwise only waits.
    testing::ScriptedEvent watcher("watcher");
    watcher.takesInput = true;
    long long pressSeenAt = -1;
    watcher.onRun = [&] {
        if (mouse_->leftCount == 1) {
            pressSeenAt = FrameNumber();
        } else {
            engine::StayQuiet();
        }
    };
    sequence_->resident.push_back(&watcher);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(RunFrame());  // unpaced: the window's first presents
    media::SetFramePacing(true);
    Click();  // the waiting event goes on to the wait
    const long long waitBegan = FrameNumber() + 1;

    // The wait's first frame is quiet and the loop sleeps after it; a click
    // pushed early in that sleep ends it.
    const long long rests = media::Rests();
    std::thread clicker([rests] {
        while (media::Rests() == rests) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        media::PushMouseButton(media::kMouseLeft, true);
    });
    ASSERT_TRUE(RunFrame());
    clicker.join();
    ASSERT_EQ(media::Rests(), rests + 1);
    const long long woke = FrameNumber();
    EXPECT_GT(woke, waitBegan) << "frames were slept";
    EXPECT_LT(woke - waitBegan, kWaitFrames) << "the click ended the sleep before the wait's end";
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(pressSeenAt, woke + 1) << "the frame after the sleep sees the click";
    media::PushMouseButton(media::kMouseLeft, false);

    FramesUntilTheEnd();
    EXPECT_EQ(endAt_ - waitBegan, kWaitFrames + 1) << "the wait held its frames and passed on in the next";
    sequence_->RemoveResident(&watcher);
}

TEST_F(QuietFramesTest, NothingSleepsWhileSkippingOrWithAButtonHeld) {
    media::SetFramePacing(true);
    ASSERT_TRUE(RunFrame());
    ASSERT_TRUE(RunFrame());
    EXPECT_TRUE(engine::FrameWasQuiet());
    engine::State().SkipMode = true;
    ASSERT_TRUE(RunFrame());
    EXPECT_FALSE(engine::FrameWasQuiet());
    engine::State().SkipMode = false;
    media::PushMouseButton(media::kMouseRight, true);
    ASSERT_TRUE(RunFrame());
    EXPECT_FALSE(engine::FrameWasQuiet()) << "a held button counts its frames";
    media::PushMouseButton(media::kMouseRight, false);
    ASSERT_TRUE(RunFrame());
    EXPECT_TRUE(engine::FrameWasQuiet());
}

}  // namespace
}  // namespace sorivane::app

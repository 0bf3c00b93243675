// The frame loop sleeps through frames in which every event only waits for
// the player, and no script can tell: input ends the sleep and is handled in
// the very next frame, and frames that count still run one by one.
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
    static constexpr int kWaitFrames = 12;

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
            if (end_->runs == 1) restsAtEnd_ = media::Rests();
            engine::StayQuiet();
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
    // Frames from the one after the click until the end event first runs.
    int FramesUntilTheEnd() {
        int frames = 0;
        while (end_->runs == 0 && frames < 1000) {
            EXPECT_TRUE(RunFrame());
            ++frames;
        }
        return frames;
    }

    engine::Sequence* sequence_ = nullptr;
    testing::ScriptedEvent* waiting_ = nullptr;
    testing::ScriptedEvent* end_ = nullptr;
    engine::Mouse* mouse_ = nullptr;
    int clickSeenAt_ = 0;
    long long restsAtEnd_ = 0;  // when the end event first ran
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
        frames[c.paced ? 1 : 0] = FramesUntilTheEnd();
        // Nothing slept while the wait counted its frames.
        EXPECT_EQ(restsAtEnd_, rests);
    }
    EXPECT_EQ(frames[0], frames[1]);
    // The wait holds its frames and one more to pass on to the end.
    EXPECT_EQ(frames[1], kWaitFrames + 2);
}

TEST_F(QuietFramesTest, NothingSleepsWhileSkippingOrWithAButtonHeld) {
    media::SetFramePacing(true);
    ASSERT_TRUE(RunFrame());
    ASSERT_TRUE(RunFrame());
    EXPECT_TRUE(engine::FrameWasQuiet());
    engine::State().autoAdvance.on = true;
    ASSERT_TRUE(RunFrame());
    EXPECT_FALSE(engine::FrameWasQuiet());
    engine::State().autoAdvance.on = false;
    media::PushMouseButton(media::kMouseRight, true);
    ASSERT_TRUE(RunFrame());
    EXPECT_FALSE(engine::FrameWasQuiet()) << "a held button counts its frames";
    media::PushMouseButton(media::kMouseRight, false);
    ASSERT_TRUE(RunFrame());
    EXPECT_TRUE(engine::FrameWasQuiet());
}

}  // namespace
}  // namespace sorivane::app

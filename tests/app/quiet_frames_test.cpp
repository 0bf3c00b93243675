// The frame loop sleeps through frames in which every event only waits, for
// the player or for a number of frames, and no script can tell: input ends
// the sleep and is handled in the very next frame, and a wait of N frames
// still ends on its N-th frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/player.h"
#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/mouse.h"
#include "engine/quiet_frame.h"
#include "engine/settings.h"
#include "engine/window_mode.h"
#include "events/wait.h"
#include "media/input.h"
#include "media/notice.h"
#include "media/screen.h"
#include "support/game_folder.h"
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
        // As the player starts: the window's size is the one kept, so no new
        // size waits to be written.
        engine::TakeOpenedWindowSize();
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
    // Runs one frame while another thread stands ready to give input once
    // the loop sleeps: `after` into the sleep it calls `input`. A frame that
    // does not sleep gets nothing. True when the frame slept. Never hangs: a
    // sleep ends by itself within seconds, and the thread with the frame.
    bool RunFrameWithInputDuringItsRest(std::chrono::milliseconds after, void (*input)()) {
        const long long rests = media::Rests();
        std::atomic<bool> frameOver{false};
        std::thread giver([&] {
            while (media::Rests() == rests && !frameOver.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (media::Rests() == rests) return;
            std::this_thread::sleep_for(after);
            if (!frameOver.load()) input();
        });
        EXPECT_TRUE(RunFrame());
        frameOver = true;
        giver.join();
        return media::Rests() != rests;
    }
    static void Press() { media::PushMouseButton(media::kMouseLeft, true); }
    // Input that changes nothing for these events.
    static void Nudge() { media::PushMouseMotion(1, 1); }
    // Frames of play so far: those run and those slept through.
    static long long FrameNumber() {
        return static_cast<long long>(engine::State().FramesRun + engine::State().FramesSlept);
    }
    // Frames from the one after the click until the end event first runs,
    // slept ones included.
    int FramesUntilTheEnd() {
        const long long first = FrameNumber();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int turn = 0; end_->runs == 0 && turn < 1000 && std::chrono::steady_clock::now() < deadline; ++turn) {
            EXPECT_TRUE(RunFrame());
        }
        EXPECT_NE(end_->runs, 0) << "the script never reached its end";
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
    const long long rests = media::Rests();
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(media::Rests(), rests) << "the first frame is shown: no sleep before it is";
    // The window's first appearance asks for one more present; then the
    // unchanged, quiet frame sleeps. A click pushed while it sleeps wakes it
    // long before the look-around every few seconds, and the frame right
    // after sees it.
    bool slept = false;
    int runs = 0;
    long long sleptFrom = 0;
    auto took = std::chrono::steady_clock::duration{};
    for (int frame = 0; frame < 5 && !slept; ++frame) {
        runs = waiting_->runs;
        sleptFrom = FrameNumber();
        const auto start = std::chrono::steady_clock::now();
        slept = RunFrameWithInputDuringItsRest(std::chrono::milliseconds(30), &Press);
        took = std::chrono::steady_clock::now() - start;
    }
    ASSERT_TRUE(slept) << "an unchanged frame in which every event waits for input sleeps";
    EXPECT_LT(took, std::chrono::seconds(4)) << "the click ended the sleep";
    EXPECT_EQ(waiting_->runs, runs + 1);
    // The frames slept are those that began before the click came.
    const long long sleptFrames = FrameNumber() - sleptFrom - 1;
    EXPECT_GE(sleptFrames, 1);
    EXPECT_LE(sleptFrames, took / std::chrono::microseconds(16'667) + 1);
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
        media::SetFramePacing(false);
        sequence_->SetCounter(0);
        sequence_->CurrentEvent()->Begin(0);
        waiting_->codes.clear();
        end_->runs = 0;
        // Unpaced, the window's first presents: nothing sleeps yet.
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(RunFrame());
        media::SetFramePacing(c.paced);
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
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunFrameWithInputDuringItsRest(std::chrono::milliseconds(50), &Press))
        << "the loop sleeps through the frames the wait only counts";
    const auto took = std::chrono::steady_clock::now() - start;
    const long long woke = FrameNumber();
    EXPECT_GT(woke, waitBegan) << "frames were slept";
    EXPECT_LT(woke - waitBegan, kWaitFrames - 1) << "the click ended the sleep before the wait's end";
    EXPECT_LE(woke - waitBegan, took / std::chrono::microseconds(16'667) + 1)
        << "no more frames counted than began before the click";
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(pressSeenAt, woke + 1) << "the frame after the sleep sees the click";
    media::PushMouseButton(media::kMouseLeft, false);

    FramesUntilTheEnd();
    EXPECT_EQ(endAt_ - waitBegan, kWaitFrames + 1) << "the wait held its frames and passed on in the next";
    sequence_->RemoveResident(&watcher);
}

// Whatever counts frames outside the events keeps every frame running,
// though the events only wait; once it is over the loop sleeps again.
TEST_F(QuietFramesTest, NothingSleepsWhileSomethingElseCountsFrames) {
    const struct {
        const char* what;
        void (*begin)();
        void (*end)();
    } cases[] = {
        {"skipping", [] { engine::State().SkipMode = true; }, [] { engine::State().SkipMode = false; }},
        {"a button held", [] { media::PushMouseButton(media::kMouseRight, true); },
         [] { media::PushMouseButton(media::kMouseRight, false); }},
        // Written once it has stood half a second.
        {"a new window size settling", [] { engine::CurrentSettings().windowWidth += 1; },
         [] { engine::CurrentSettings().windowWidth -= 1; }},
    };
    // Unpaced, the window's first presents.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(RunFrame());
    media::SetFramePacing(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.begin();
        // (The button's press, pushed right after the nudge that woke the
        // last sleep, is shown a frame after the pointer's move: nothing
        // sleeps while it waits its turn either.)
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_FALSE(RunFrameWithInputDuringItsRest(std::chrono::milliseconds(30), &Nudge)) << frame;
        }
        EXPECT_EQ(engine::QuietFramesAhead(), 0);
        c.end();
        bool slept = false;
        for (int frame = 0; frame < 3 && !slept; ++frame) {
            slept = RunFrameWithInputDuringItsRest(std::chrono::milliseconds(30), &Nudge);
        }
        EXPECT_TRUE(slept) << "over, the quiet frames sleep again";
    }
    EXPECT_EQ(waiting_->runs, static_cast<int>(engine::State().FramesRun)) << "the script stood throughout";
}

// A setting that could not be written is said before the loop sleeps: its
// notice would otherwise wait for the next input.
TEST_F(QuietFramesTest, ASettingThatCouldNotBeWrittenIsReportedBeforeTheLoopSleeps) {
    testing::GameFolder game;
    game.Write("setting.ini/in the way", "");  // a folder where the file goes
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(RunFrame());
    ASSERT_GT(engine::QuietFramesAhead(), 0);
    engine::WriteSetting("SEVolume", 1);
    EXPECT_EQ(engine::QuietFramesAhead(), 0) << "being written";
    engine::State().settingWrites->Finish();
    EXPECT_EQ(engine::QuietFramesAhead(), 0) << "failed, not yet reported";
    ASSERT_TRUE(RunFrame());
    EXPECT_TRUE(media::NoticeShowing()) << "reported at the frame's end and shown";
}

}  // namespace
}  // namespace sorivane::app

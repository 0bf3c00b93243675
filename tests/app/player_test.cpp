#include "app/player.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/quiet_frame.h"
#include "engine/mouse.h"
#include "media/image.h"
#include "media/input.h"
#include "media/screen.h"
#include "project/event_factory.h"
#include "support/media_bytes.h"
#include "support/media_session.h"
#include "support/scripted_event.h"

namespace sorivane::app {
namespace {

// The System's project holds one chapter with one sequence of one event.
class FrameLoopTest : public testing::MediaSession {
protected:
    void SetUp() override {
        MediaSession::SetUp();
        System* system = System::Create();
        system->project.AddChapter("c", "root", {});
        auto& sequence = system->project.ChapterSequences("c").AddSequence("s", "", {});
        auto event = std::make_unique<testing::ScriptedEvent>("e");
        event_ = event.get();
        sequence.AddEvent(std::move(event));
        mouse_ = engine::Mouse::Create();
    }
    testing::ScriptedEvent* event_ = nullptr;
    engine::Mouse* mouse_ = nullptr;
};

TEST_F(FrameLoopTest, AFrameRunsTheCurrentSequence) {
    EXPECT_TRUE(RunFrame());
    EXPECT_TRUE(RunFrame());
    EXPECT_EQ(event_->runs, 2);
}

TEST_F(FrameLoopTest, AClosedWindowEndsTheLoopBeforeTheFrameRuns) {
    media::PushQuit();
    EXPECT_FALSE(RunFrame());
    EXPECT_EQ(event_->runs, 0);
}

TEST_F(FrameLoopTest, AQuitRequestEndsTheLoopAtTheStartOfTheNextFrame) {
    event_->onRun = [] { engine::State().QuitRequested = true; };
    EXPECT_TRUE(RunFrame());  // the frame that asked is still finished
    EXPECT_EQ(event_->runs, 1);

    media::PushMouseButton(media::kMouseLeft, true);
    EXPECT_FALSE(RunFrame());
    EXPECT_EQ(event_->runs, 1);
    EXPECT_EQ(mouse_->leftCount, 0);  // the loop ended before the mouse update
}

// Auto-skip: engine frames run back to back, only the last one presented.
class SkipLoopTest : public FrameLoopTest {
protected:
    void SetUp() override {
        FrameLoopTest::SetUp();
        picture_ = testing::MakePicture(4, 4, 0xFFFFFFFF);
        // Every frame draws something new, so every presented frame counts.
        event_->onRun = [this] { media::DrawImage(event_->runs, 0, picture_, 1); };
        engine::State().SkipMode = true;
    }
    static constexpr std::chrono::microseconds kAmple{std::chrono::seconds(10)};
    int picture_ = 0;
};

TEST_F(SkipLoopTest, AClickEndsTheSkipInThePresentedFrameThatSawIt) {
    const auto onRun = event_->onRun;
    event_->onRun = [this, onRun] {
        onRun();
        if (event_->runs == 3) media::PushMouseButton(media::kMouseLeft, true);
    };
    const long long presented = media::PresentedFrames();
    EXPECT_TRUE(RunFrame(kAmple));
    EXPECT_EQ(event_->runs, 4) << "the press is polled before the next engine frame";
    EXPECT_FALSE(engine::State().SkipMode);
    EXPECT_EQ(media::PresentedFrames() - presented, 1);
    // What is shown is the frame of the click: the picture drawn at x = 4.
    EXPECT_EQ(testing::PixelAt(media::kBackBuffer, 4, 0), 0xFFFFFFFFu);
    EXPECT_EQ(testing::PixelAt(media::kBackBuffer, 3, 0), 0xFF000000u);
    // From here on, one engine frame per presented frame again.
    EXPECT_TRUE(RunFrame(kAmple));
    EXPECT_EQ(event_->runs, 5);
}

TEST_F(SkipLoopTest, EveryEventStillTakesItsFrames) {
    // An event that holds for N frames (as a move of N frames does) and a
    // second one that switches the skip off when it is reached.
    auto* system = System::Instance();
    auto& sequence = *system->project.ChapterSequences("c").Current();
    auto after = std::make_unique<testing::ScriptedEvent>("after");
    testing::ScriptedEvent* second = after.get();
    int shownAt = 0;  // where the second event draws: each case shows another frame
    second->onRun = [this, &shownAt] {
        media::DrawImage(shownAt, 100, picture_, 1);
        engine::State().SkipMode = false;
    };
    sequence.AddEvent(std::move(after));
    struct Case {
        int holdFrames;
    };
    for (const Case& c : {Case{1}, Case{7}, Case{40}}) {
        SCOPED_TRACE(c.holdFrames);
        shownAt = c.holdFrames;
        sequence.SetCounter(0);
        event_->runs = 0;
        second->runs = 0;
        event_->codes.assign(static_cast<std::size_t>(c.holdFrames - 1), engine::kStay);
        event_->finalCode = engine::kStay;
        event_->codes.push_back(engine::kNext);
        engine::State().SkipMode = true;
        const long long presented = media::PresentedFrames();
        EXPECT_TRUE(RunFrame(kAmple));
        EXPECT_EQ(event_->runs, c.holdFrames);
        EXPECT_EQ(second->runs, 1);
        EXPECT_EQ(media::PresentedFrames() - presented, 1);
    }
}

TEST_F(SkipLoopTest, TheBudgetBoundsTheFramesOfOnePresentedFrame) {
    // A budget already used up leaves one engine frame per presented frame.
    EXPECT_TRUE(RunFrame(std::chrono::microseconds(0)));
    EXPECT_EQ(event_->runs, 1);
    EXPECT_TRUE(engine::State().SkipMode);
    // A short budget ends the iteration with the skip still on.
    EXPECT_TRUE(RunFrame(std::chrono::milliseconds(20)));
    EXPECT_GT(event_->runs, 2);
    EXPECT_TRUE(engine::State().SkipMode);
}

// A shown message the skip may not pass (not read before) waits for the
// click: the frames the skip would run hidden could pass nothing, so one
// engine frame is presented at a time, and a resident animation beside it
// plays at its own pace.
TEST_F(SkipLoopTest, AMessageTheSkipMayNotPassRunsNoHiddenFrames) {
    event_->onRun = [this] {
        media::DrawImage(event_->runs, 0, picture_, 1);
        engine::StayQuiet();
        engine::StopTheSkip();
    };
    for (int frame = 1; frame <= 3; ++frame) {
        const long long presented = media::PresentedFrames();
        EXPECT_TRUE(RunFrame(kAmple));
        EXPECT_EQ(event_->runs, frame);
        EXPECT_EQ(media::PresentedFrames() - presented, 1);
    }
    EXPECT_TRUE(engine::State().SkipMode) << "the skip stays on for the next read message";
}

TEST_F(SkipLoopTest, AQuitAskedInASkippedFrameStillPresentsThatFrame) {
    event_->onRun = [this] {
        media::DrawImage(event_->runs, 0, picture_, 1);
        if (event_->runs == 2) engine::State().QuitRequested = true;
    };
    const long long presented = media::PresentedFrames();
    EXPECT_TRUE(RunFrame(kAmple));
    EXPECT_EQ(event_->runs, 2);
    EXPECT_EQ(media::PresentedFrames() - presented, 1);
    EXPECT_FALSE(RunFrame(kAmple));
}

// The script's quit: a Cload with Exit as the only event of the game.
class ScriptQuitTest : public testing::MediaSession {};

TEST_F(ScriptQuitTest, ACloadWithExitEndsTheLoopAfterItsFrame) {
    System* system = System::Create();
    system->project.AddChapter("c", "root", {});
    auto& sequence = system->project.ChapterSequences("c").AddSequence("s", "", {});
    sequence.AddEvent(project::MakeEvent("<<CLOAD>>\nExit:1"));
    ASSERT_EQ(sequence.Events().size(), 1u);
    engine::Mouse::Create();

    EXPECT_TRUE(RunFrame());  // the frame of the Cload is finished
    EXPECT_TRUE(engine::State().QuitRequested);
    EXPECT_FALSE(RunFrame());
}

}  // namespace
}  // namespace sorivane::app

#include "app/player.h"

#include <gtest/gtest.h>

#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/mouse.h"
#include "media/input.h"
#include "project/event_factory.h"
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
    event_->onRun = [] { engine::State().QuitRequested = 1; };
    EXPECT_TRUE(RunFrame());  // the frame that asked is still finished
    EXPECT_EQ(event_->runs, 1);

    media::PushMouseButton(media::kMouseLeft, true);
    EXPECT_FALSE(RunFrame());
    EXPECT_EQ(event_->runs, 1);
    EXPECT_EQ(mouse_->leftCount, 0);  // the loop ended before the mouse update
}

// The script's quit: a Cload with Exit as the only event of the game.
class ScriptQuitTest : public testing::MediaSession {};

TEST_F(ScriptQuitTest, ACloadWithExitEndsTheLoopAfterItsFrame) {
    System* system = System::Create();
    system->project.AddChapter("c", "root", {});
    auto& sequence = system->project.ChapterSequences("c").AddSequence("s", "", {});
    sequence.AddEvent(project::MakeEvent("<<CLOAD>>\nExit:1"));
    ASSERT_EQ(sequence.events.size(), 1u);
    engine::Mouse::Create();

    EXPECT_TRUE(RunFrame());  // the frame of the Cload is finished
    EXPECT_EQ(engine::State().QuitRequested, 1);
    EXPECT_FALSE(RunFrame());
}

}  // namespace
}  // namespace sorivane::app

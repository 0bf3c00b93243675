#include "events/wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/event_kind.h"
#include "engine/quiet_frame.h"
#include "engine/runner.h"
#include "support/media_session.h"
#include "support/scene.h"

namespace sorivane::events {
namespace {

using testing::Scene;

class WaitTest : public testing::MediaSession {
protected:
    // Adds a wait with that record text as the scene's next event.
    Wait& AddWait(Scene& scene, const std::string& source) {
        auto wait = std::make_unique<Wait>();
        wait->SetSource(source);
        Wait* raw = wait.get();
        scene.sequence->AddEvent(std::move(wait));
        return *raw;
    }

    // Frames until the cursor leaves index (the frame it left in), or 0
    // when it is still there after limit frames.
    static int FramesUntilLeaving(Scene& scene, int index, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            scene.Frames(1);
            if (scene.sequence->ScCounter != index) return frame;
        }
        return 0;
    }
};

TEST_F(WaitTest, ANumberOfFramesHoldsTheScriptThatLongAndFinishesInTheNext) {
    const struct {
        const char* time;
        int doneInFrame;
    } cases[] = {
        {"3", 4}, {"1", 2}, {"0", 1}, {"-7", 1}, {" +2 frames", 3}, {"none", 1},
    };
    for (const auto& c : cases) {
        Scene scene(0);
        AddWait(scene, std::string("WaitTime:") + c.time + "\n");
        scene.Add("after");
        EXPECT_EQ(FramesUntilLeaving(scene, 0, 50), c.doneInFrame) << c.time;
    }
}

// The frames a wait only counts may be slept through: told how many the
// loop slept, it still finishes in the same frame, however the sleeps fell
// (all at once, cut short by input, none at all).
TEST_F(WaitTest, FramesSleptThroughCountAsWaitedFrames) {
    const struct {
        const char* name;
        const char* time;
        int sleepAtMost;  // frames slept after a quiet frame
        long long doneInFrame;
        long long slept;
    } cases[] = {
        {"all at once", "10", engine::kUntilInput, 11, 9},
        {"cut short", "10", 4, 11, 8},
        {"a frame at a time", "10", 1, 11, 5},
        {"not slept", "10", 0, 11, 0},
        {"nothing left to sleep", "1", engine::kUntilInput, 2, 0},
        {"none to wait", "0", engine::kUntilInput, 1, 0},
        {"fewer than none", "-5", engine::kUntilInput, 1, 0},
        // Still a number of frames, not a wait for input, and no count
        // overflows.
        {"the longest", "2147483647", engine::kUntilInput, 2147483648LL, 2147483646LL},
    };
    for (const auto& c : cases) {
        Scene scene(0);
        AddWait(scene, std::string("WaitTime:") + c.time + "\n");
        scene.Add("after");
        long long frame = 0;
        long long slept = 0;
        for (int turn = 0; turn < 50 && scene.sequence->ScCounter == 0; ++turn) {
            scene.Frames(1);
            ++frame;
            if (scene.sequence->ScCounter != 0) break;
            const int quiet = engine::QuietFramesAhead();
            EXPECT_NE(quiet, engine::kUntilInput) << c.name << ": a wait of a number of frames ends without input";
            const int frames = std::min(quiet, c.sleepAtMost);
            engine::PassSleptFrames(frames);
            frame += frames;
            slept += frames;
        }
        EXPECT_EQ(frame, c.doneInFrame) << c.name;
        EXPECT_EQ(slept, c.slept) << c.name;
    }
}

TEST_F(WaitTest, InfinityNeverFinishes) {
    Scene scene(0);
    AddWait(scene, "WaitTime:INFINITY\n");
    scene.Add("after");
    EXPECT_EQ(FramesUntilLeaving(scene, 0, 300), 0);
}

TEST_F(WaitTest, OnlyExactlyInfinityIsForever) {
    Scene scene(0);
    AddWait(scene, "WaitTime:infinity\n");  // no digits: 0 frames
    scene.Add("after");
    EXPECT_EQ(FramesUntilLeaving(scene, 0, 10), 1);
}

// Without a time the wait lasts while a resident event other than a button
// runs: here a move of five frames beside two buttons.
TEST_F(WaitTest, WithoutATimeItWaitsForResidentsOtherThanButtons) {
    Scene scene(0);
    auto& first = scene.Add("button 1", true);
    first.kind = engine::kind::kButton;
    auto& mover = scene.Add("move", true);
    mover.kind = engine::kind::kImageMove;
    mover.codes = {engine::kStay, engine::kStay, engine::kStay, engine::kStay, engine::kNext};
    auto& second = scene.Add("button 2", true);
    second.kind = engine::kind::kButton;
    AddWait(scene, "");
    scene.Add("after");

    scene.Frames(3);  // each resident joins in its own frame; the move ran twice
    ASSERT_EQ(scene.sequence->ScCounter, 3);
    ASSERT_EQ(scene.sequence->resident.size(), 3u);
    ASSERT_EQ(mover.runs, 2);
    // The move leaves the list in its fifth run (frame 6), after the wait
    // ran in that frame; the wait sees it gone and finishes in frame 7.
    EXPECT_EQ(FramesUntilLeaving(scene, 3, 20), 4);
    EXPECT_EQ(mover.runs, 5);
    EXPECT_EQ(scene.sequence->resident.size(), 2u);
}

TEST_F(WaitTest, WithoutATimeAndOnlyButtonsResidentItFinishesAtOnce) {
    Scene scene(0);
    auto& button = scene.Add("button", true);
    button.kind = engine::kind::kButton;
    AddWait(scene, "");
    scene.Add("after");
    scene.Frames(1);
    ASSERT_EQ(scene.sequence->ScCounter, 1);
    EXPECT_EQ(FramesUntilLeaving(scene, 1, 10), 1);
}

TEST_F(WaitTest, AWaitWithoutParametersTakesTheMouseFromAnEarlierOwner) {
    const struct {
        const char* source;
        bool takes;
    } cases[] = {{"", true}, {"WaitTime:5\n", false}, {"WaitTime:INFINITY\n", false}};
    for (const auto& c : cases) {
        Wait wait;
        wait.SetSource(c.source);
        wait.Begin(false);
        testing::ScriptedEvent earlier("earlier");
        engine::IEvent* taken = &earlier;
        Scene scene(0);
        wait.HandleInput(&taken, scene.project, *scene.set, *scene.sequence);
        EXPECT_EQ(taken == &wait, c.takes) << c.source;
    }
}

}  // namespace
}  // namespace sorivane::events

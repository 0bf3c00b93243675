// Auto-advance and the skip key, as the shared message sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/controls.h"
#include "engine/engine_state.h"
#include "engine/quiet_frame.h"
#include "engine/settings.h"
#include "events/message/message.h"
#include "events/message/message_fixture.h"
#include "events/message/read_record.h"

namespace sorivane::events {
namespace {

using testing::Scene;

class MessageControlsTest : public MessageFixture {
protected:
    // Frames until the message at the front moves on, at most `limit`; the
    // frame it happened in (1-based), or 0.
    int FramesUntilAdvance(Scene& scene, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            const int before = scene.sequence->ScCounter;
            Frame(scene);
            if (scene.sequence->ScCounter != before) return frame;
        }
        return 0;
    }
};

// Fully shown, a message waits the base wait plus the per-character wait
// for each of its characters (line breaks not counted; a Shift-JIS double
// byte is one), then goes on as a click would.
TEST_F(MessageControlsTest, AutoAdvanceWaitsForTheTextsLengthInFrames) {
    struct Case {
        const char* name;
        std::string source;
        int mesWait;
        int advanceFrame;
    };
    const Case cases[] = {
        // Base 3, 2 per character. "ab": 2 characters, shown at once: the
        // frame it is shown counts, 3 + 4 = 7.
        {"two letters", "\x81\x46\nab\n", 0, 7},
        {"two lines", "\x81\x46\na\nb\n", 0, 7},
        {"two wide characters", "\x81\x46\n\x82\xA0\x82\xA2\n", 0, 7},
        // With MesWait 1, LF a b LF take 2 frames each: all shown on frame
        // 8, which is the wait's first.
        {"revealed first", "\x81\x46\nab\n", 1, 8 + 6},
    };
    engine::Settings& settings = engine::CurrentSettings();
    settings.autoBaseWait = 3;
    settings.autoCharWait = 2;
    for (const Case& c : cases) {
        settings.MesWait = c.mesWait;
        message->revealCounter = 0;
        engine::State().autoAdvance.on = true;
        Scene scene(0);
        AddMessage(scene, c.source);
        scene.Add("after").finalCode = engine::kStay;
        EXPECT_EQ(FramesUntilAdvance(scene, 50), c.advanceFrame) << c.name;
    }
    // Off, a message never goes on by itself.
    engine::State().autoAdvance.on = false;
    Scene scene(0);
    AddMessage(scene, "\x81\x46\nab\n");
    EXPECT_EQ(FramesUntilAdvance(scene, 100), 0);
}

// The frames before a shown message goes on by itself only count: the loop
// may sleep through them, and told how many it slept, the message goes on
// in the same frame as when every frame runs.
TEST_F(MessageControlsTest, AutoAdvanceCountsTheFramesSleptThrough) {
    engine::Settings& settings = engine::CurrentSettings();
    settings.autoBaseWait = 3;
    settings.autoCharWait = 2;
    settings.MesWait = 0;
    const struct {
        int sleepAtMost;  // frames slept after a quiet frame
        int slept;
    } cases[] = {{engine::kUntilInput, 5}, {2, 4}, {1, 3}};
    for (const auto& c : cases) {
        const int sleepAtMost = c.sleepAtMost;
        SCOPED_TRACE(sleepAtMost);
        engine::State().autoAdvance.on = true;
        Scene scene(0);
        AddMessage(scene, "\x81\x46\nab\n");
        scene.Add("after").finalCode = engine::kStay;
        int frame = 0;
        int slept = 0;
        while (frame < 50 && scene.sequence->ScCounter == 0) {
            Frame(scene);
            ++frame;
            if (scene.sequence->ScCounter != 0) break;
            const int quiet = engine::QuietFramesAhead();
            ASSERT_NE(quiet, engine::kUntilInput) << "it waits for its moment, not for a click alone";
            const int frames = std::min(quiet, sleepAtMost);
            engine::PassSleptFrames(frames);
            frame += frames;
            slept += frames;
        }
        EXPECT_EQ(frame, 7) << "as in AutoAdvanceWaitsForTheTextsLengthInFrames";
        // All at once: every frame between the one that showed it and the
        // one that goes on.
        EXPECT_EQ(slept, c.slept);
    }
    // Off, a shown message waits for the click alone.
    engine::State().autoAdvance.on = false;
    Scene scene(0);
    AddMessage(scene, "\x81\x46\nab\n");
    Frame(scene);
    EXPECT_EQ(engine::QuietFramesAhead(), engine::kUntilInput);
}

// A click while auto-advance waits still finishes the message at once; the
// next message starts its own wait from nothing.
TEST_F(MessageControlsTest, EachMessageWaitsItsOwnTime) {
    engine::Settings& settings = engine::CurrentSettings();
    settings.autoBaseWait = 10;
    settings.autoCharWait = 0;
    settings.MesWait = 0;
    engine::State().autoAdvance.on = true;
    Scene scene(0);
    AddMessage(scene, "\x81\x46\nfirst\n");
    AddMessage(scene, "\x81\x46\nsecond\n");
    scene.Add("after").finalCode = engine::kStay;
    Frame(scene);
    Frame(scene);
    Frame(scene, true);  // shown in full already: the click finishes it
    ASSERT_EQ(scene.sequence->ScCounter, 1);
    EXPECT_EQ(FramesUntilAdvance(scene, 50), 10);
}

// Read messages are passed while the skip key is held, as auto-skip passes
// them; let go, the next read message stops and waits for a click, and the
// auto-skip setting never changed.
TEST_F(MessageControlsTest, HoldingTheSkipKeyPassesReadMessagesUntilLetGo) {
    auto build = [this](Scene& scene) {
        for (int i = 0; i < 4; ++i) AddMessage(scene, "\x81\x46\nline " + std::to_string(i) + "\n");
        AddMessage(scene, "\x81\x46\nnew\n");
    };
    engine::CurrentSettings().MesWait = 0;
    {  // The first play reads messages 0 to 4.
        Scene scene(0);
        build(scene);
        for (int i = 0; i < 4; ++i) {
            Frame(scene);
            Frame(scene, true);
        }
        Frame(scene);
        ASSERT_EQ(scene.sequence->ScCounter, 4);
        ASSERT_EQ(LookupReadIndex(ReadRecordPath(), "c", "s"), 4);
    }
    Scene scene(0);
    build(scene);
    media::ControlInput held;
    held.skipHeld = true;
    engine::ApplyControls(held, *mouse);
    Frame(scene);
    Frame(scene);
    EXPECT_EQ(scene.sequence->ScCounter, 2) << "one read message a frame while held";
    EXPECT_FALSE(engine::State().SkipMode);

    engine::ApplyControls(media::ControlInput{}, *mouse);  // let go
    for (int i = 0; i < 10; ++i) Frame(scene);
    EXPECT_EQ(scene.sequence->ScCounter, 2) << "the read message waits again";
    Frame(scene, true);
    EXPECT_EQ(scene.sequence->ScCounter, 3);
    EXPECT_FALSE(engine::State().SkipMode);
}

}  // namespace
}  // namespace sorivane::events

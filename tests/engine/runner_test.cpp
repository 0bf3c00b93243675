/*
 * Plays scripted events through whole frames and checks what the runner does with the code each
 * run returns. A frame offers the mouse to the residents from newest to oldest and then to the
 * current event; it then runs the current event, followed by the residents from oldest to newest.
 * Layers are drawn and requested music starts after the runs. An event's codes are returned one
 * per run, then its finalCode. State(), the Mouse and the System are shared with the runner, so
 * tests set them directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/system.h"
#include "engine/engine_state.h"
#include "engine/mouse.h"
#include "engine/project.h"
#include "engine/runner.h"
#include "media/image.h"
#include "media/screen.h"
#include "media/sound.h"
#include "support/media_bytes.h"
#include "support/media_session.h"
#include "support/scene.h"

namespace sorivane::engine {
namespace {

using testing::PixelAt;
using testing::Scene;

class RunnerTest : public testing::MediaSession {
protected:
    int Count(const std::vector<std::string>& log, const std::string& entry) {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    // A music handle filed in the System's music table, as the loader does.
    int FileMusic(const std::string& name) {
        app::System* system = app::System::Create();
        const std::string wav = testing::MakeWav(3000);
        const int handle = media::CreateSoundFromMemory(wav.data(), wav.size());
        system->bgm[name] = handle;
        return handle;
    }
};

TEST_F(RunnerTest, RunningPastTheLastEventLoopsSilencesAndKeepsResidents) {
    Scene scene(0);
    auto& first = scene.Add("first");
    first.finalCode = kNext;
    auto& keeper = scene.Add("keeper", true);  // stays resident, returning 0
    auto& last = scene.Add("last");
    last.finalCode = kNext;
    scene.sequence->layers[5] = Layer{5, 0, 0, 10, 10, 255, 3, 3};
    const int music = FileMusic("m.wav");
    media::PlaySound(music, media::kPlayLoop);
    ASSERT_EQ(media::IsSoundPlaying(music), 1);
    ASSERT_EQ(first.begins, 1);  // begun when it was loaded

    // The third frame steps past the end. The wrap sets the counter to 0, stops the music and
    // hides the layers, but leaves the resident list alone.
    scene.Frames(3);  // first -> keeper joins the residents -> last returns 1

    EXPECT_EQ(scene.sequence->ScCounter, 0);
    EXPECT_EQ(media::IsSoundPlaying(music), 0);
    EXPECT_FALSE(scene.sequence->layers.at(5).Visible());
    EXPECT_EQ(first.begins, 3);  // begun twice by the wrap
    // The keeper is still listed once; the wrap neither drops it nor adds it again.
    ASSERT_EQ(scene.sequence->resident.size(), 1u);
    EXPECT_EQ(scene.sequence->resident.front(), &keeper);
}

TEST_F(RunnerTest, AnInactiveEventIsPassedOverInOneFrameWithoutRunning) {
    Scene scene(3);
    State().FlowActive = false;
    scene.Frames(1);
    EXPECT_EQ(scene.events[0]->runs, 0);
    EXPECT_EQ(scene.sequence->ScCounter, 1);
    EXPECT_EQ(scene.events[1]->begins, 0);  // not begun while inactive
    // One event is passed per frame: the counter goes from 1 to 2, not straight to the end of the
    // list.
    scene.Frames(1);
    EXPECT_EQ(scene.sequence->ScCounter, 2);
}

TEST_F(RunnerTest, AResidentEventRunsBesideTheCurrentOneUntilItFinishes) {
    Scene scene(0);
    auto& mover = scene.Add("mover", true);
    // From a resident, kNext means leaving the list; from a current event it moves the counter.
    // The three codes give one run each in frames 1, 2 and 3.
    mover.codes = {kStay, kStay, kNext};
    scene.Add("message");  // stays current

    scene.Frames(1);  // joins and runs in the same frame
    EXPECT_EQ(scene.sequence->ScCounter, 1);
    EXPECT_EQ(mover.runs, 1);
    EXPECT_EQ(scene.sequence->resident.size(), 1u);
    scene.Frames(1);
    EXPECT_EQ(scene.sequence->resident.size(), 1u);
    scene.Frames(1);  // returns 1: leaves the list
    EXPECT_TRUE(scene.sequence->resident.empty());
    // A fourth frame shows that an event which has left the list is not run again.
    scene.Frames(1);
    EXPECT_EQ(mover.runs, 3);
}

// Two residents r1 (older) and r2, then a current event c, all set up after
// two frames.
struct ResidentsAndCurrent : Scene {
    // A resident joins and runs in the same frame, so after the two frames r1 has run twice, r2
    // once, and c is current at index 2. The run counts expected in the tests below start from
    // these numbers.
    ResidentsAndCurrent() : Scene(0), r1(Add("r1", true)), r2(Add("r2", true)), c(Add("c")) {
        Frames(2);
        // Drops the entries of the set-up frames, so that a test reads only its own.
        log.clear();
    }
    // Members are initialised in the order they are declared, so this order also decides the order
    // of the three Add calls and with it the script order.
    testing::ScriptedEvent& r1;
    testing::ScriptedEvent& r2;
    testing::ScriptedEvent& c;
};

TEST_F(RunnerTest, StopFrameFromAResidentDropsTheRestOfTheFrame) {
    ResidentsAndCurrent scene;
    ASSERT_EQ(scene.sequence->ScCounter, 2);
    scene.r1.codes = {kStopFrame};
    // The current event runs before the residents, but its code is acted on only after them. That
    // is why r1 can still cancel this step forward.
    scene.c.codes = {kNext};
    const int red = testing::MakePicture(4, 4, 0xFFFF0000);
    scene.sequence->layers[1] = Layer{1, 0, 0, 4, 4, 255, red, red};
    State().SkipMode = true;
    // In a full frame this press would end the skipping, so SkipMode staying true shows that the
    // frame was cut short.
    engine::Mouse::Create()->leftCount = 1;

    // Starts from black, so a red pixel could only come from the layer being drawn in this frame.
    media::ClearScreen();
    scene.Frames(1);

    EXPECT_EQ(scene.sequence->ScCounter, 2);  // the current event's 1 is dropped
    EXPECT_EQ(scene.r2.runs, 1);              // not run in this frame
    EXPECT_TRUE(State().SkipMode);            // not cleared in this frame
    EXPECT_EQ(PixelAt(media::kBackBuffer, 1, 1), 0xFF000000u);  // layers not drawn
}

TEST_F(RunnerTest, StopResidentsFromAResidentHoldsBackTheLaterOnesForOneFrame) {
    ResidentsAndCurrent scene;
    // Used up by the next run, so r2 misses one frame and runs again in the second: its count
    // stays at 1 and then becomes 2.
    scene.r1.codes = {kStopResidents};
    scene.Frames(1);
    EXPECT_EQ(scene.r2.runs, 1);
    scene.Frames(1);
    EXPECT_EQ(scene.r2.runs, 2);
}

TEST_F(RunnerTest, AJumpByAResidentEndsTheResidentPassWhicheverChapterItLeadsTo) {
    struct Case {
        const char* chapter;
        const char* sequence;
    };
    // One jump stays in the chapter and changes only the sequence, the other changes both. Either
    // way the resident list being walked belongs to the sequence that was left.
    for (const Case& jump : {Case{"c", "s2"}, Case{"other", "t"}}) {
        SCOPED_TRACE(std::string(jump.chapter) + "/" + jump.sequence);
        ResidentsAndCurrent scene;
        scene.set->AddSequence("s2", "", {});
        scene.project.AddChapter("other", "root", {});
        scene.project.ChapterSequences("other").AddSequence("t", "", {});
        scene.project.SelectChapter("c");
        scene.set->SelectSequence("s");  // adding a sequence selects it
        // Runs inside r1's own turn, in the middle of the resident pass, with r2 still waiting.
        scene.r1.onRun = [&scene, jump] {
            scene.project.SelectChapter(jump.chapter);
            scene.project.ChapterSequences(jump.chapter).SelectSequence(jump.sequence);
        };
        scene.Frames(1);
        // Two runs from the set-up and the one that jumped.
        EXPECT_EQ(scene.r1.runs, 3);
        EXPECT_EQ(scene.r2.runs, 1);  // its run while the scene was set up; none after the jump
    }
}

// The codes that cut a frame short for a resident have no such effect here: both residents run,
// the layer is drawn and the counter stays at 2.
TEST_F(RunnerTest, StopCodesFromTheCurrentEventOnlyKeepItCurrent) {
    for (ActionCode code : {kStopFrame, kStopResidents}) {
        ResidentsAndCurrent scene;
        scene.c.codes = {code};
        const int red = testing::MakePicture(4, 4, 0xFFFF0000);
        scene.sequence->layers[1] = Layer{1, 0, 0, 4, 4, 255, red, red};
        media::ClearScreen();
        scene.Frames(1);
        EXPECT_EQ(scene.sequence->ScCounter, 2) << code;
        EXPECT_EQ(scene.r1.runs, 3) << code;
        EXPECT_EQ(scene.r2.runs, 2) << code;
        EXPECT_EQ(PixelAt(media::kBackBuffer, 1, 1), 0xFFFF0000u) << code;
    }
}

TEST_F(RunnerTest, TheNewestResidentGetsTheMouseFirstAndTheCurrentEventLast) {
    {
        ResidentsAndCurrent scene;
        scene.r1.takesInput = scene.r2.takesInput = scene.c.takesInput = true;
        scene.Frames(1);
        // r1 and c are still asked after r2 took the mouse, but find it taken, so no second "took"
        // is logged.
        const std::vector<std::string> expected = {"r2:input", "r2:took", "r1:input", "c:input",
                                                   "c:run",    "r1:run",  "r2:run"};
        EXPECT_EQ(scene.log, expected);
    }
    {
        // Residents that want nothing leave the mouse for the current event.
        ResidentsAndCurrent scene;
        scene.c.takesInput = true;
        scene.Frames(1);
        EXPECT_EQ(Count(scene.log, "c:took"), 1);
    }
}

// A screen over the scene gets the mouse before everyone, whether it is a
// resident or the current event, and keeps it even when it takes nothing:
// the events beneath find it taken and are not asked twice.
TEST_F(RunnerTest, AnEventThatOwnsTheMouseGetsItFirstAndKeepsIt) {
    struct Case {
        const char* owner;
        std::vector<std::string> expected;
    };
    // The owner moves to the front and the others keep their usual order. No "took" appears
    // although the other two would take the mouse.
    const Case cases[] = {
        {"r1", {"r1:input", "r2:input", "c:input", "c:run", "r1:run", "r2:run"}},
        {"c", {"c:input", "r2:input", "r1:input", "c:run", "r1:run", "r2:run"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        ResidentsAndCurrent scene;
        scene.r2.takesInput = scene.c.takesInput = scene.r1.takesInput = true;
        testing::ScriptedEvent& owner = std::string(c.owner) == "r1" ? scene.r1 : scene.c;
        owner.ownsMouse = true;
        owner.takesInput = false;  // it takes nothing, yet nobody else gets the mouse
        scene.Frames(1);
        EXPECT_EQ(scene.log, c.expected);
    }
}

TEST_F(RunnerTest, AutoSkipWithholdsInputUntilALeftPressEndsIt) {
    ResidentsAndCurrent scene;
    engine::Mouse* mouse = engine::Mouse::Create();
    State().SkipMode = true;
    // Counts the calls made during the set-up frames, so that only new ones would show.
    const int inputsBefore = scene.r1.inputs + scene.r2.inputs + scene.c.inputs;
    scene.Frames(1);
    EXPECT_EQ(scene.r1.inputs + scene.r2.inputs + scene.c.inputs, inputsBefore);
    EXPECT_TRUE(State().SkipMode);

    mouse->leftCount = 1;
    scene.Frames(1);
    EXPECT_EQ(scene.c.inputs, 0);  // still no input in the frame of the press
    EXPECT_FALSE(State().SkipMode);

    // A button still held reads 2. Input is back because the previous frame cleared SkipMode.
    mouse->leftCount = 2;
    scene.Frames(1);
    EXPECT_EQ(scene.c.inputs, 1);
}

TEST_F(RunnerTest, MusicRequestedAndStoppedInOneFrameStaysSilent) {
    const int music = FileMusic("m.wav");
    Scene scene(0);
    auto& start = scene.Add("start", true);
    auto& stop = scene.Add("stop", true);
    scene.Add("hold");
    // The last value is the music to play; -1 asks for silence.
    SoundRequest play{media::kPlayLoop, true, music};
    SoundRequest silence{0, true, -1};
    // The blocks keep pointers to these local requests, which must therefore outlive the frames
    // run below.
    start.Block().sound = &play;
    stop.Block().sound = &silence;
    // The leading kStay delays the start to frame 2, the frame in which stop joins. Both requests
    // then fall in one frame, the start first and the silence after it.
    start.codes = {kStay, kApplySound};
    stop.codes = {kApplySound};

    scene.Frames(2);

    EXPECT_EQ(media::IsSoundPlaying(music), 0);
    // The flag is set even though the later request left nothing playing.
    EXPECT_TRUE(scene.sequence->sound.bgmStarted);
}

TEST_F(RunnerTest, RequestedMusicStartsAtTheEndOfTheFrameAtTheMusicVolume) {
    const int music = FileMusic("m.wav");
    Scene scene(0);
    auto& start = scene.Add("start", true);
    scene.Add("hold");
    SoundRequest play{media::kPlayLoop, true, music};
    start.Block().sound = &play;
    start.codes = {kApplySound};
    scene.Frames(1);
    EXPECT_EQ(media::IsSoundPlaying(music), 1);
    EXPECT_EQ(State().CurrentBgm, music);
    // 255 * 50 / 100 is 127.5, and the expected value has the fraction dropped.
    EXPECT_EQ(MediaVolume(50), 127);
}

TEST_F(RunnerTest, BackStopsAtTheFirstEventAndBeginsItAgain) {
    Scene scene(2);
    // There is no event before index 0, so the counter stays there. The second begin comes on top
    // of the one made at loading.
    scene.events[0]->finalCode = kBack;
    scene.Frames(1);
    EXPECT_EQ(scene.sequence->ScCounter, 0);
    EXPECT_EQ(scene.events[0]->begins, 2);
}

TEST_F(RunnerTest, EmptyListsAndMissingKeysNeverBreakAFrame) {
    Scene scene(1);
    scene.sequence->Events().clear();
    scene.Frames(2);  // no current event, no residents, no layers
    // Apply must also accept having no event at all, as there is none in an emptied list.
    Apply(kReadLayer, *scene.set, nullptr);
    // Only the key is given. A lookup that finds nothing must leave the rest at its defaults, with
    // image at -1.
    Layer wanted{42};
    auto& asker = scene.Add("asker");
    asker.Block().layerOut = &wanted;
    Apply(kReadLayer, *scene.set, &asker);  // key 42 is not there
    EXPECT_EQ(wanted.image, -1);
}

}  // namespace
}  // namespace sorivane::engine

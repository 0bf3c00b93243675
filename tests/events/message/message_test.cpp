#include "events/message/message.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/quiet_frame.h"
#include "engine/settings.h"
#include "events/message/message_fixture.h"
#include "events/message/read_record.h"
#include "support/media_bytes.h"

namespace sorivane::events {
namespace {

using testing::Scene;
using testing::Sjis;

// A lit pixel inside the first cell of the body's first line (the "H").
bool FirstCellLit() {
    const int screen = engine::MessageWindow().MessageLayerRecord.screen;
    for (const std::uint32_t pixel : media::ReadPixels(screen, 40, 29, 24, 29)) {
        if ((pixel >> 24) != 0) return true;
    }
    return false;
}

class MessageTest : public MessageFixture {};

// The body is LF, Hello, LF: the LF is the first reveal step.
TEST_F(MessageTest, OneStepEveryMesWaitPlusOneFrames) {
    AssignWindow();
    Scene scene(0);
    AddMessage(scene, "\x81\x46\nHello\n");
    ASSERT_EQ(message->bodyLength, 7);
    ASSERT_EQ(engine::CurrentSettings().MesWait, 2);

    const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 3};
    for (int frame = 0; frame < 9; ++frame) {
        Frame(scene);
        EXPECT_EQ(message->revealed, expected[frame]) << "frame " << frame + 1;
        if (frame == 4) {
            EXPECT_FALSE(FirstCellLit());
        }
        if (frame == 5) {
            EXPECT_TRUE(FirstCellLit()) << "the H shows on the 6th frame";
        }
    }
    EXPECT_EQ(scene.sequence->ScCounter, 0);  // a text never finishes by itself
}

TEST_F(MessageTest, TheRevealCounterCarriesOverToTheNextMessage) {
    Scene scene(0);
    AddMessage(scene, "\x81\x46\nab\n");
    AddMessage(scene, "\x81\x46\nHello\n");
    Frame(scene);
    Frame(scene);
    ASSERT_EQ(message->revealCounter, 2);
    Frame(scene, true);  // completes the first message
    Frame(scene, true);  // finishes it; the second begins with the counter at 2
    ASSERT_EQ(scene.sequence->ScCounter, 1);
    ASSERT_EQ(message->revealCounter, 2);
    Frame(scene);
    EXPECT_EQ(message->revealed, 1) << "the first step comes on the first frame";
}

TEST_F(MessageTest, TheFirstClickCompletesTheSecondFinishes) {
    Scene scene(0);
    AddMessage(scene, "\x81\x46\nHello\n");
    scene.Add("next");
    Frame(scene);
    Frame(scene, true);
    EXPECT_EQ(message->revealed, message->bodyLength);
    EXPECT_EQ(scene.sequence->ScCounter, 0);
    Frame(scene);
    Frame(scene);
    EXPECT_EQ(scene.sequence->ScCounter, 0) << "a complete text waits";
    Frame(scene, true);
    EXPECT_EQ(scene.sequence->ScCounter, 1);
}

TEST_F(MessageTest, AClickInTheFrameOfTheLastStepOnlyCompletes) {
    engine::CurrentSettings().MesWait = 1;
    Scene scene(0);
    AddMessage(scene, "\x81\x46\nab");  // LF, a, b: the last step is on frame 6
    scene.Add("next");
    for (int i = 0; i < 5; ++i) Frame(scene);
    ASSERT_EQ(message->revealed, 2);
    Frame(scene, true);
    EXPECT_EQ(message->revealed, 3);
    EXPECT_EQ(scene.sequence->ScCounter, 0);
    Frame(scene, true);
    EXPECT_EQ(scene.sequence->ScCounter, 1);
}

TEST_F(MessageTest, AHeldButtonIsNoClick) {
    Scene scene(0);
    AddMessage(scene, "\x81\x46\nHi\n");
    mouse->leftCount = 2;
    scene.Frames(3);
    EXPECT_LT(message->revealed, message->bodyLength);
}

TEST_F(MessageTest, TheWholeScreenIsTheWindowsHitRectangle) {
    Scene scene(0);
    AddMessage(scene, "\x81\x46\nHi\n");
    engine::IEvent* owner = nullptr;
    struct Press {
        int x, y;
        bool clicks;
    };
    for (const Press press : {Press{0, 0, true}, Press{800, 600, true}, Press{801, 10, false},
                              Press{10, -1, false}}) {
        owner = nullptr;
        mouse->leftCount = 1;
        mouse->leftPressX = press.x;
        mouse->leftPressY = press.y;
        EXPECT_EQ(message->HandleInput(&owner, scene.project, *scene.set, *scene.sequence),
                  press.clicks ? engine::kLeftPress : engine::kNoInput)
            << press.x << "," << press.y;
        EXPECT_EQ(owner == message.get(), press.clicks);
        EXPECT_EQ(message->clicked, press.clicks);
    }
}

TEST_F(MessageTest, AnEventThatTookTheMouseFirstKeepsTheClick) {
    Scene scene(0);
    auto& button = scene.Add("button");
    button.residentAfterBegin = true;
    button.takesInput = true;
    button.Begin(false);  // again, now that it is to become resident
    AddMessage(scene, "\x81\x46\nHi\n");
    Frame(scene);  // the button joins the residents
    ASSERT_EQ(scene.sequence->ScCounter, 1);
    Frame(scene, true);
    Frame(scene, true);
    EXPECT_EQ(scene.sequence->ScCounter, 1);
    EXPECT_LT(message->revealed, message->bodyLength);
}

TEST_F(MessageTest, TheBacklogNeverHoldsTheSameTextTwice) {
    Scene scene(0);
    const std::string hello = Sjis("ミナ：\nこんにちは\n");
    AddMessage(scene, hello);
    AddMessage(scene, Sjis("：\n別の文\n"));
    AddMessage(scene, hello);
    AddMessage(scene, "MessageLayer:900\n");
    auto& backlog = app::System::Instance()->backlog;
    ASSERT_EQ(backlog.size(), 1u);  // the first message was begun when loaded
    for (int i = 0; i < 8; ++i) Frame(scene, true);
    ASSERT_EQ(backlog.size(), 2u);
    EXPECT_EQ(backlog[0], hello);
    EXPECT_EQ(backlog[1], Sjis("：\n別の文\n"));
}

TEST_F(MessageTest, NothingIsDrawnOrPutBeforeTheScriptAssignsTheLayers) {
    RecordingPainter painter;
    message->SetTextPainter(&painter);
    Scene scene(0);
    AddMessage(scene, Sjis("ミナ：\nHi\n"));
    engine::CurrentSettings().MesWait = 0;
    Frame(scene);
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_TRUE(scene.sequence->layers.empty());
    EXPECT_EQ(message->revealed, message->bodyLength);
    Frame(scene, true);  // still clickable
    EXPECT_EQ(scene.sequence->ScCounter, 0);  // wrapped around the one event
}

// The read check: messages at indexes 3, 7 and 12 of one sequence.
class ReadMarkTest : public MessageFixture {
protected:
    void Build(Scene& scene) {
        AddFillers(scene, 3);
        AddMessage(scene, "\x81\x46\nthree\n");
        AddFillers(scene, 7);
        AddMessage(scene, "\x81\x46\nseven\n");
        AddFillers(scene, 12);
        AddMessage(scene, "\x81\x46\ntwelve\n");
    }
    int Mark() { return LookupReadIndex(ReadRecordPath(), "c", "s"); }
    // Frames until the cursor stops moving for `quiet` frames; a bound
    // keeps a fault from hanging the test.
    void RunUntilStill(Scene& scene, int quiet = 5) {
        int still = 0;
        for (int i = 0; i < 200 && still < quiet; ++i) {
            const int before = scene.sequence->ScCounter;
            Frame(scene);
            still = scene.sequence->ScCounter == before ? still + 1 : 0;
        }
    }
};

TEST_F(ReadMarkTest, AutoSkipPassesReadMessagesAndStopsAtTheMarkAndNewOnes) {
    {  // The first play: messages 3 and 7 are read.
        Scene scene(0);
        Build(scene);
        RunUntilStill(scene);
        ASSERT_EQ(scene.sequence->ScCounter, 3);
        EXPECT_EQ(Mark(), 3);
        Frame(scene, true);
        Frame(scene, true);
        RunUntilStill(scene);
        ASSERT_EQ(scene.sequence->ScCounter, 7);
        EXPECT_EQ(Mark(), 7);
    }
    // Another play with auto-skip on.
    engine::State().SkipMode = true;
    Scene scene(0);
    Build(scene);
    Frame(scene);
    Frame(scene);
    Frame(scene);
    ASSERT_EQ(scene.sequence->ScCounter, 3);
    Frame(scene);  // 3 is below the mark: passed in one frame
    EXPECT_EQ(scene.sequence->ScCounter, 4);
    EXPECT_FALSE(engine::SkipStoppedThisFrame()) << "a read message lets the skip go on";
    EXPECT_EQ(message->revealed, message->bodyLength);  // drawn in full as it goes
    RunUntilStill(scene, 20);
    EXPECT_EQ(scene.sequence->ScCounter, 7) << "the message at the mark is shown";
    EXPECT_TRUE(engine::State().SkipMode);
    EXPECT_TRUE(engine::SkipStoppedThisFrame()) << "all shown, it holds the skip back";

    // A click ends auto-skip without reaching the message.
    Frame(scene, true);
    EXPECT_FALSE(engine::State().SkipMode);
    EXPECT_EQ(scene.sequence->ScCounter, 7);

    // A new message stops even while auto-skip is on, and raises the mark.
    engine::State().SkipMode = true;
    scene.sequence->ScCounter = 12;
    scene.sequence->Events()[12]->Begin(false);
    RunUntilStill(scene, 20);
    EXPECT_EQ(scene.sequence->ScCounter, 12);
    EXPECT_EQ(Mark(), 12);
}

TEST_F(ReadMarkTest, TheFirstMessageOfASequenceIsNeverStoredByItself) {
    Scene scene(0);
    AddMessage(scene, "\x81\x46\nfirst\n");
    Frame(scene);
    EXPECT_FALSE(game.Exists("savedata/skip.dat"));
    EXPECT_EQ(Mark(), 0);
}

TEST_F(ReadMarkTest, TheMarkIsWrittenOnceAndNeverLowered) {
    Scene scene(0);
    AddFillers(scene, 5);
    AddMessage(scene, "\x81\x46\nfive\n");
    ASSERT_TRUE(StoreReadIndex(ReadRecordPath(), "c", "s", 9));
    RunUntilStill(scene);
    ASSERT_EQ(scene.sequence->ScCounter, 5);
    EXPECT_EQ(Mark(), 9);

    // A new mark is written in the message's first frame and not again:
    // a file changed behind the message's back stays as it was.
    ASSERT_TRUE(StoreReadIndex(ReadRecordPath(), "c", "s", 2));
    scene.sequence->Events()[5]->Begin(false);
    Frame(scene);
    EXPECT_EQ(Mark(), 5);
    ASSERT_TRUE(StoreReadIndex(ReadRecordPath(), "c", "s", 1));
    Frame(scene);
    Frame(scene);
    EXPECT_EQ(Mark(), 1);
}

// A plain file stands where the save folder goes, so skip.dat cannot
// hold the sequence's mark; what was read still counts as read for the
// rest of the run.
TEST_F(ReadMarkTest, AMarkTheFileCannotHoldCountsForTheRun) {
    game.Write("savedata", "not a folder");
    const std::string sequence = Sjis("本編");
    Scene scene(0);
    AddFillers(scene, 2);
    AddMessage(scene, "\x81\x46\ntwo\n").SetPlace("c", sequence, 2);
    AddMessage(scene, "\x81\x46\nthree\n").SetPlace("c", sequence, 3);
    RunUntilStill(scene);
    Frame(scene, true);
    Frame(scene, true);
    RunUntilStill(scene);
    ASSERT_EQ(scene.sequence->ScCounter, 3);
    EXPECT_EQ(LookupReadIndex(ReadRecordPath(), "c", sequence), 0);

    engine::State().SkipMode = true;
    scene.sequence->ScCounter = 2;
    scene.sequence->Events()[2]->Begin(false);
    Frame(scene);
    EXPECT_EQ(scene.sequence->ScCounter, 3) << "message 2 was read in this run";
}

TEST_F(ReadMarkTest, ADamagedRecordNeverKeepsAMessageFromShowing) {
    for (const std::string& damage : {std::string("\xFF\xFE\x00\x01garbage", 11), std::string("[\r\n=\r\n"),
                                      std::string(70000, '[')}) {
        SCOPED_TRACE(damage.size());
        game.Write("savedata/skip.dat", damage);
        engine::State().SkipMode = true;
        Scene scene(0);
        AddFillers(scene, 4);
        AddMessage(scene, "\x81\x46\nstill here\n");
        RunUntilStill(scene, 10);
        EXPECT_EQ(scene.sequence->ScCounter, 4);
        EXPECT_GT(message->revealed, 0);
        Frame(scene, true);  // ends auto-skip
        Frame(scene, true);
        Frame(scene, true);
        EXPECT_EQ(scene.sequence->ScCounter, 0) << "clicked through and wrapped";
    }
}

TEST_F(ReadMarkTest, AnUnwritableRecordStillLetsMessagesRun) {
    game.Write("savedata/skip.dat/blocked", "x");  // a folder where the file goes
    Scene scene(0);
    AddFillers(scene, 2);
    AddMessage(scene, "\x81\x46\nhi\n");
    RunUntilStill(scene);
    ASSERT_EQ(scene.sequence->ScCounter, 2);
    Frame(scene, true);
    Frame(scene, true);
    EXPECT_EQ(scene.sequence->ScCounter, 0);
}

}  // namespace
}  // namespace sorivane::events

/*
 * Checks what a choice record leaves in the backlog and when it counts as resident. The first test
 * plays whole sequences through the flow fixture, while the others begin a Select directly from
 * its source text and look at its state without running a frame.
 */
#include "events/select.h"

#include <gtest/gtest.h>

#include <string>

#include "flow/flow_game.h"

namespace sorivane::events {
namespace {

using testing::Sjis;

class SelectTest : public testing::FlowGame {
protected:
    engine::Game& Game() { return *engine::State().game; }
    // The last choice carries ":x" after its text, and the backlog must show the text alone.
    static std::string Choices() { return "<<SELECT>>\n■:SELECTSTART\n左の扉\n右の扉\n窓:x\n"; }
};

// Each choice text becomes a line of its own, once.
TEST_F(SelectTest, AChoiceRecordsItsTextsOnce) {
    // The same record is placed twice, yet three lines are expected, not six. The "hold" event
    // returns kStay, which keeps the sequence going while the frames are counted.
    engine::Sequence& scene = AddSequence("c", "s");
    Place(scene, Choices());
    Place(scene, Choices());
    Script(scene, "hold").finalCode = engine::kStay;
    Play("c", "s");
    const std::deque<std::string> want{Sjis("左の扉\n"), Sjis("右の扉\n"), Sjis("窓\n")};
    EXPECT_EQ(Game().backlog, want);
    Frames(1);
    EXPECT_EQ(scene.ScCounter, 1);  // one frame
    Frames(1);
    EXPECT_EQ(Game().backlog, want);
    EXPECT_EQ(scene.ScCounter, 2);
}

TEST_F(SelectTest, InsideAPassedOverBlockItRecordsNothingButTakesItsFrame) {
    engine::State().FlowActive = false;
    Select select(loadedGame);
    // Skips the 11 bytes of "<<SELECT>>" and its line end, as an event's source begins after the
    // tag.
    select.SetSource(Sjis(Choices().substr(11)));
    select.Begin(false);
    EXPECT_TRUE(select.IsActive());
    EXPECT_TRUE(Game().backlog.empty());
    EXPECT_FALSE(select.IsResident());
}

TEST_F(SelectTest, PictureChoicesAreResidentOnlyAsSystemButtons) {
    struct Case {
        const char* source;
        bool resident;
    };
    // The Mode line alone decides: the third case has no start line and is still resident.
    const Case cases[] = {
        {"■:SELECTSTARTIMG\n", false},
        {"■:SELECTSTARTIMG\nMode:SYSBUTTON\n", true},
        {"Mode:SYSBUTTON\n", true},
    };
    for (const Case& c : cases) {
        Select select(loadedGame);
        select.SetSource(Sjis(c.source));
        select.Begin(false);
        EXPECT_EQ(select.IsResident(), c.resident) << c.source;
        EXPECT_TRUE(Game().backlog.empty());
    }
}

}  // namespace
}  // namespace sorivane::events

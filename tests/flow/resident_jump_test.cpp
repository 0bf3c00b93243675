// A resident event that jumps from its input handling (a button that
// imports a jump) while older resident events still wait for their input.
#include <gtest/gtest.h>

#include "flow/flow_game.h"
#include "flow/move.h"

namespace sorivane::flow {
namespace {

using testing::CallRecord;
using testing::ScriptedEvent;

class ResidentJumpTest : public testing::FlowGame, public ::testing::WithParamInterface<std::string> {};

// The input pass walks the newest first: the two events that follow the
// jumper in the list get their input before it. "ALIVE" hands the list over
// to the target, the jump into the own sequence's start empties it: either
// way the entries the pass would go on with are gone, so it stops at the
// jumper and the older event gets no input in that frame.
TEST_P(ResidentJumpTest, TheInputPassStopsAtTheJumper) {
    engine::Sequence& target = AddSequence("c", "target");
    Script(target, "t0").finalCode = engine::kStay;
    engine::Sequence& main = AddSequence("c", "main");
    Script(main, "m0").finalCode = engine::kStay;
    Move move;
    move.SetSource(GetParam().substr(GetParam().find('\n') + 1));  // without the tag line
    move.SetPlace("c", "main", 0);
    move.Begin(false);

    ScriptedEvent older("older");
    ScriptedEvent jumper("jumper");
    ScriptedEvent newer("newer");
    ScriptedEvent newest("newest");
    for (ScriptedEvent* event : {&older, &jumper, &newer, &newest}) event->finalCode = engine::kStay;
    jumper.onInput = [&](engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) {
        if (jumper.inputs == 1) move.Run(project, set, sequence);
    };
    main.resident = {&older, &jumper, &newer, &newest};

    Frames(1);
    EXPECT_EQ(newest.inputs, 1);
    EXPECT_EQ(newer.inputs, 1);
    EXPECT_EQ(jumper.inputs, 1);
    EXPECT_EQ(older.inputs, 0);
    EXPECT_TRUE(main.resident.empty());
    if (GetParam() == CallRecord("c", "target", 0, "ALIVE")) {
        EXPECT_EQ(target.resident, (std::list<engine::IEvent*>{&older, &jumper, &newer, &newest}));
        Frames(1);
        EXPECT_EQ(older.inputs, 1);
        EXPECT_EQ(newest.inputs, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Jumps, ResidentJumpTest,
                         ::testing::Values(CallRecord("c", "target", 0, "ALIVE"), CallRecord("c", "main", 0, "JUMP")));

}  // namespace
}  // namespace sorivane::flow

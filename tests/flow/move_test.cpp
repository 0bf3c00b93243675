#include "flow/move.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/layers.h"
#include "flow/flow_game.h"
#include "media/debug.h"
#include "vars/flow_scene.h"
#include "vars/local_vars.h"

namespace sorivane::flow {
namespace {

using engine::Layer;
using testing::CallRecord;
using testing::ReturnRecord;
using testing::ScriptedEvent;

Layer Picture(int key, int handle) { return Layer{key, 3, 4, 30, 40, 128, handle, handle}; }

class MoveTest : public testing::FlowGame {};

// The caller "main" of chapter "c" calls "sub" of chapter "d", which
// returns; the caller's layers are exactly as they were, the callee's are
// cleared by the call.
TEST_F(MoveTest, CallAndReturnAcrossChaptersKeepTheCallersLayers) {
    engine::Sequence& sub = AddSequence("d", "sub");
    Script(sub, "s0");
    Place(sub, ReturnRecord());
    Script(sub, "subEnd").finalCode = engine::kStay;
    sub.layers[20] = Picture(20, 9);

    engine::Sequence& main = AddSequence("c", "main");
    Script(main, "m0");
    engine::IEvent& call = Place(main, CallRecord("d", "sub", 0));
    ScriptedEvent& after = Script(main, "after");
    after.finalCode = engine::kStay;
    main.layers[10] = Picture(10, 7);
    main.layers[11] = Layer{11, 0, 0, 1, 1, 255, -1, -1};
    const engine::LayerTable before = main.layers;

    Frames(2);  // m0, then the call
    EXPECT_EQ(Where(), "d/sub#0");
    ASSERT_EQ(Stack().size(), 1u);
    EXPECT_EQ(Stack().front(), &call);
    EXPECT_FALSE(sub.layers[20].Visible());
    EXPECT_EQ(main.layers, before);

    Frames(2);  // s0, then the return
    EXPECT_EQ(Where(), "c/main#2");
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(main.layers, before);
    EXPECT_EQ(after.begins, 1);
}

// "JUMP" leaves no return address: the return in its target goes back to
// the older call.
TEST_F(MoveTest, AJumpLeavesTheStackAlone) {
    engine::Sequence& second = AddSequence("c", "second");
    Place(second, ReturnRecord());
    engine::Sequence& first = AddSequence("c", "first");
    Place(first, CallRecord("c", "second", 0, "JUMP"));
    engine::Sequence& main = AddSequence("c", "main");
    Place(main, CallRecord("c", "first", 0));
    Script(main, "after").finalCode = engine::kStay;

    Frames(1);
    EXPECT_EQ(Where(), "c/first#0");
    EXPECT_EQ(Stack().size(), 1u);
    Frames(1);
    EXPECT_EQ(Where(), "c/second#0");
    EXPECT_EQ(Stack().size(), 1u);
    Frames(1);
    EXPECT_EQ(Where(), "c/main#1");
    EXPECT_TRUE(Stack().empty());
}

// "ALIVE" takes the picture, its owners and the resident events along and
// brings them back on the return; resident events keep running meanwhile.
TEST_F(MoveTest, AliveCarriesTheDisplayThereAndBack) {
    engine::Sequence& sub = AddSequence("c", "sub");
    Script(sub, "s0");
    Place(sub, ReturnRecord());
    sub.layers[20] = Picture(20, 9);

    engine::Sequence& main = AddSequence("c", "main");
    Place(main, CallRecord("c", "sub", 0, "ALIVE"));
    Script(main, "after").finalCode = engine::kStay;
    ScriptedEvent owner("owner");
    ScriptedEvent button("button");
    button.finalCode = engine::kStay;
    main.layers[10] = Picture(10, 7);
    main.layerOwners[10] = &owner;
    main.resident.push_back(&button);

    Frames(1);
    EXPECT_EQ(Where(), "c/sub#0");
    EXPECT_EQ(sub.layers[10], Picture(10, 7));
    EXPECT_FALSE(sub.layers[20].Visible());
    EXPECT_FALSE(main.layers[10].Visible());
    EXPECT_EQ(sub.layerOwners, (std::map<int, engine::IEvent*>{{10, &owner}}));
    EXPECT_TRUE(main.layerOwners.empty());
    EXPECT_EQ(sub.resident, std::list<engine::IEvent*>{&button});
    EXPECT_TRUE(main.resident.empty());

    const int runsBefore = button.runs;
    Frames(2);  // s0, then the return
    EXPECT_GT(button.runs, runsBefore);
    EXPECT_EQ(Where(), "c/main#1");
    EXPECT_EQ(main.layers[10], Picture(10, 7));
    EXPECT_FALSE(sub.layers[10].Visible());
    EXPECT_EQ(main.layerOwners, (std::map<int, engine::IEvent*>{{10, &owner}}));
    EXPECT_EQ(main.resident, std::list<engine::IEvent*>{&button});
    EXPECT_TRUE(sub.resident.empty());
}

// Into its own sequence "ALIVE" has nothing left to carry: the jump cleared it.
TEST_F(MoveTest, AliveIntoItsOwnSequenceClearsIt) {
    engine::Sequence& main = AddSequence("c", "main");
    Script(main, "m0").finalCode = engine::kStay;
    Place(main, CallRecord("c", "main", 0, "ALIVE"));
    ScriptedEvent button("button");
    main.ScCounter = 1;
    main.Events()[1]->Begin(false);
    main.layers[10] = Picture(10, 7);
    main.resident.push_back(&button);

    Frames(1);
    EXPECT_EQ(Where(), "c/main#0");
    EXPECT_FALSE(main.layers[10].Visible());
    EXPECT_TRUE(main.resident.empty());
}

// Blocks opened in the callee above the call stay open after the return.
class BlocksAboveACallTest : public testing::FlowGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(BlocksAboveACallTest, SurviveTheReturn) {
    engine::Sequence& sub = AddSequence("c", "sub");
    engine::IEvent& block = Place(sub, GetParam());
    Place(sub, testing::BranchCase("TRUE"));
    Place(sub, ReturnRecord());
    engine::Sequence& main = AddSequence("c", "main");
    Place(main, CallRecord("c", "sub", 0));
    Script(main, "after").finalCode = engine::kStay;

    Frames(4);  // call, opener, label, return
    EXPECT_EQ(Where(), "c/main#1");
    EXPECT_EQ(Stack(), std::deque<engine::IEvent*>{&block});
}

INSTANTIATE_TEST_SUITE_P(BranchAndLoop, BlocksAboveACallTest,
                         ::testing::Values(testing::BranchOpen(testing::Condition("x", "EQU", "CONST", "0")),
                                           testing::LoopOpen(testing::Condition("x", "LESS", "CONST", "5"))));

// Targets that do not exist are passed over: nothing changes and the script
// goes on with the next event. The last record names a real place.
class JumpTargetTest : public testing::FlowGame, public ::testing::WithParamInterface<std::string> {};

TEST_P(JumpTargetTest, OnlyARealPlaceIsEntered) {
    engine::Sequence& sub = AddSequence("c", "sub");
    Script(sub, "s0").finalCode = engine::kStay;
    Script(sub, "s1").finalCode = engine::kStay;
    engine::Sequence& main = AddSequence("c", "main");
    Place(main, GetParam());
    Script(main, "after").finalCode = engine::kStay;

    Frames(1);
    const bool real = GetParam() == CallRecord("c", "sub", 1, "JUMP");
    EXPECT_EQ(Where(), real ? "c/sub#1" : "c/main#1");
    EXPECT_TRUE(Stack().empty());
}

INSTANTIATE_TEST_SUITE_P(Targets, JumpTargetTest,
                         ::testing::Values(CallRecord("nochapter", "sub", 0), CallRecord("c", "nosequence", 0),
                                           CallRecord("c", "sub", 2), CallRecord("c", "sub", -1),
                                           "<<MOVE>>\nToChapterName:c", CallRecord("c", "sub", 1, "JUMP")));

TEST_F(MoveTest, AReturnWithoutACallGoesOn) {
    engine::Sequence& main = AddSequence("c", "main");
    ScriptedEvent block("block");
    block.kind = engine::kind::kBranch;
    block.PushResult(1);
    Place(main, ReturnRecord());
    Script(main, "after").finalCode = engine::kStay;

    Frames(1);
    EXPECT_EQ(Where(), "c/main#1");
    EXPECT_EQ(Stack(), std::deque<engine::IEvent*>{&block});
}

// A call that was the last event of its sequence returns to its start,
// with the caller's resident events still there.
TEST_F(MoveTest, AReturnAfterTheLastEventGoesToTheStart) {
    engine::Sequence& sub = AddSequence("c", "sub");
    Place(sub, ReturnRecord());
    engine::Sequence& main = AddSequence("c", "main");
    ScriptedEvent& first = Script(main, "m0");
    first.finalCode = engine::kStay;
    Place(main, CallRecord("c", "sub", 0));
    main.ScCounter = 1;
    main.Events()[1]->Begin(false);
    ScriptedEvent button("button");
    button.finalCode = engine::kStay;
    main.resident.push_back(&button);

    Frames(2);
    EXPECT_EQ(Where(), "c/main#0");
    EXPECT_EQ(first.begins, 2);
    EXPECT_EQ(main.resident, std::list<engine::IEvent*>{&button});
}

// A call made at the depth limit drops the oldest entry and jumps all the
// same: a long game that calls where it means to jump keeps its path, and
// the stack stays bounded.
TEST_F(MoveTest, ACallAtTheDepthLimitDropsTheOldestEntryAndJumps) {
    engine::Sequence& sub = AddSequence("c", "sub");
    Script(sub, "s0").finalCode = engine::kStay;
    engine::Sequence& main = AddSequence("c", "main");
    Place(main, CallRecord("c", "sub", 0));
    Script(main, "after").finalCode = engine::kStay;
    ScriptedEvent oldest("oldest");
    oldest.kind = engine::kind::kControl;
    ScriptedEvent block("block");
    block.kind = engine::kind::kControl;
    Stack().assign(Move::kMaxStackDepth, &block);
    Stack().back() = &oldest;

    Frames(1);
    EXPECT_EQ(Where(), "c/sub#0");
    ASSERT_EQ(Stack().size(), Move::kMaxStackDepth);
    EXPECT_EQ(Stack().front(), main.Events()[0].get());
    EXPECT_EQ(std::count(Stack().begin(), Stack().end(), &oldest), 0);
    EXPECT_NE(std::string(media::DebugText()).find("MOVE"), std::string::npos);
}

}  // namespace
}  // namespace sorivane::flow

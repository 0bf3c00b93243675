#include "vars/branch.h"

#include <gtest/gtest.h>

#include "media/debug.h"
#include "support/media_bytes.h"
#include "vars/condition.h"
#include "vars/flow_scene.h"
#include "vars/local_vars.h"

namespace sorivane::vars {
namespace {

using testing::BranchCase;
using testing::BranchClose;
using testing::BranchOpen;
using testing::Condition;
using testing::CountRecord;

class BranchTest : public testing::FlowScene {};

TEST_F(BranchTest, TheArmTheConditionChoosesRuns) {
    for (const int x : {1, 0}) {
        engine::ResetState();
        set->sequences.clear();
        SetLocal("x", x);
        Sequence("s", {BranchOpen(Condition("x", "EQU", "CONST", "1")), CountRecord("before"),
                       BranchCase("TRUE"), CountRecord("yes"), BranchCase("FALSE"), CountRecord("no"),
                       BranchClose(), CountRecord("after")});
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(GetLocal("before"), 0) << x;
        EXPECT_EQ(GetLocal("yes"), x) << x;
        EXPECT_EQ(GetLocal("no"), 1 - x) << x;
        EXPECT_EQ(GetLocal("after"), 1) << x;
        EXPECT_TRUE(FlowActive());
        EXPECT_EQ(StackSize(), 0u);
    }
}

// An inner block opened inside a skipped arm records "FalseBranch"; none
// of its labels match and its closer keeps the flow skipped, so the outer
// labels decide.
TEST_F(BranchTest, NestedBlocksInsideASkippedArm) {
    SetLocal("x", 0);
    engine::Sequence& sequence = Sequence(
        "s", {BranchOpen(Condition("x", "EQU", "CONST", "1")), BranchCase("TRUE"),
              BranchOpen(Condition("x", "EQU", "CONST", "0")), BranchCase("TRUE"), CountRecord("innerYes"),
              BranchCase("FALSE"), CountRecord("innerNo"), BranchClose(), CountRecord("outerYes"),
              BranchCase("FALSE"), CountRecord("outerNo"), BranchClose()});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(BlockResult(EventAt(sequence, 2)), "FalseBranch");
    EXPECT_EQ(GetLocal("innerYes"), 0);
    EXPECT_EQ(GetLocal("innerNo"), 0);
    EXPECT_EQ(GetLocal("outerYes"), 0);
    EXPECT_EQ(GetLocal("outerNo"), 1);
    EXPECT_TRUE(FlowActive());
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(BranchTest, NestedBlocksInsideATakenArm) {
    SetLocal("x", 1);
    Sequence("s", {BranchOpen(Condition("x", "EQU", "CONST", "1")), BranchCase("TRUE"),
                   BranchOpen(Condition("x", "GREATER", "CONST", "5")), BranchCase("TRUE"),
                   CountRecord("innerYes"), BranchCase("FALSE"), CountRecord("innerNo"), BranchClose(),
                   CountRecord("outerYes"), BranchCase("FALSE"), CountRecord("outerNo"), BranchClose()});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("innerYes"), 0);
    EXPECT_EQ(GetLocal("innerNo"), 1);
    EXPECT_EQ(GetLocal("outerYes"), 1);
    EXPECT_EQ(GetLocal("outerNo"), 0);
}

// With only a block of another sequence open, a closer changes nothing
// and a label lets the flow run.
TEST_F(BranchTest, LabelsAndClosersWithoutABlockOfTheirSequence) {
    engine::Sequence& other = Sequence("other", {BranchOpen("")});
    EventAt(other, 0).PushResult(1);
    Sequence("s", {testing::LoopBreak(), BranchClose(), CountRecord("skipped"), BranchCase("TRUE"),
                   CountRecord("ran")});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("skipped"), 0);
    EXPECT_EQ(GetLocal("ran"), 1);
    EXPECT_EQ(StackSize(), 1u);

    // With the stack empty a closer lets the flow run again.
    engine::ResetState();
    Sequence("t", {testing::LoopBreak(), CountRecord("skipped2"), BranchClose(), CountRecord("ran2")});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("skipped2"), 0);
    EXPECT_EQ(GetLocal("ran2"), 1);
}

// A closer whose newest block of its sequence is a loop leaves both alone.
TEST_F(BranchTest, ACloserDoesNotCloseALoop) {
    SetLocal("i", 0);
    engine::Sequence& sequence =
        Sequence("s", {testing::LoopOpen(Condition("i", "LESS", "CONST", "1")), BranchClose()});
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(StackSize(), 1u);
    EXPECT_EQ(engine::State().EventStack.front(), &EventAt(sequence, 0));
    EXPECT_TRUE(FlowActive());
}

// Without a full condition the opener pushes nothing: its labels answer
// to the outer block, or let the flow run.
TEST_F(BranchTest, AnOpenerWithoutAFullConditionOpensNothing) {
    Sequence("s", {BranchOpen("\nVarName:x\nTerm:EQU\nKind:CONST"), CountRecord("between"),
                   BranchCase("FALSE"), CountRecord("label"), BranchClose()});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("between"), 1);
    EXPECT_EQ(GetLocal("label"), 1);
    EXPECT_EQ(StackSize(), 0u);
}

// A label compares byte for byte.
TEST_F(BranchTest, LabelsMatchExactly) {
    SetLocal("x", 1);
    Sequence("s", {BranchOpen(Condition("x", "EQU", "CONST", "1")), BranchCase("true"), CountRecord("lower"),
                   BranchCase("TRUE "), CountRecord("blank"), BranchCase("TRUE"), CountRecord("exact"),
                   BranchClose()});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("lower"), 0);
    EXPECT_EQ(GetLocal("blank"), 0);
    EXPECT_EQ(GetLocal("exact"), 1);
}

// A random left side: exactly one arm runs, and bounds that every draw
// meets choose their arm every time.
TEST_F(BranchTest, RandomValues) {
    media::SeedRandom(3);
    for (int run = 0; run < 20; ++run) {
        engine::ResetState();
        set->sequences.clear();
        Sequence("s", {BranchOpen(Condition("RAND", "LESS", "CONST", "0")), BranchCase("TRUE"), CountRecord("low"),
                       BranchCase("FALSE"), CountRecord("high"), BranchClose(),
                       BranchOpen(Condition("RAND", "LESS", "CONST", "60001")), BranchCase("TRUE"),
                       CountRecord("always"), BranchClose()});
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(GetLocal("low") + GetLocal("high"), 1);
        EXPECT_EQ(GetLocal("always"), 1);
    }
}

std::string Le32(std::uint32_t value) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// "VarName" save<n>: whether that slot holds a game with a thumbnail.
TEST_F(BranchTest, TheSaveSlotTest) {
    const std::string thumbnail = testing::MakeBmp(95, 70, 0xFF336699);
    game.Write("savedata/save1.dat", Le32(static_cast<std::uint32_t>(thumbnail.size())) + thumbnail +
                                         std::string(1, '\0') + "SaveDate:2024/1/2 3:4:5\nLastMessage:hi\n");
    game.Write("savedata/save2.dat", "broken");
    struct SlotCase {
        const char* slot;
        const char* result;
    };
    for (const SlotCase& c : {SlotCase{"save1", "TRUE"}, SlotCase{"save2", "FALSE"}, SlotCase{"save3", "FALSE"}}) {
        engine::ResetState();
        set->sequences.clear();
        engine::Sequence& sequence =
            Sequence("s", {BranchOpen(std::string("\nVarName:") + c.slot), CountRecord("between"),
                           BranchCase("TRUE"), CountRecord("full"), BranchCase("FALSE"), CountRecord("empty"),
                           BranchClose()});
        ASSERT_TRUE(RunToEnd()) << c.slot;
        EXPECT_EQ(BlockResult(EventAt(sequence, 0)), c.result) << c.slot;
        // Only the test ran: the flow stayed on up to the first label.
        EXPECT_EQ(GetLocal("between"), 1) << c.slot;
        EXPECT_EQ(GetLocal("full"), std::string(c.result) == "TRUE") << c.slot;
        EXPECT_EQ(GetLocal("empty"), std::string(c.result) == "FALSE") << c.slot;
        EXPECT_EQ(StackSize(), 0u) << c.slot;
    }

    // With a condition as well, the condition is evaluated after the test
    // and pushes the opener a second time.
    engine::ResetState();
    set->sequences.clear();
    engine::Sequence& sequence = Sequence(
        "s", {BranchOpen("\nVarName:save1\nTerm:EQU\nKind:CONST\nValue:1"), CountRecord("between")});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(BlockResult(EventAt(sequence, 0)), "FALSE");  // save1 is no local variable: 0
    EXPECT_EQ(StackSize(), 2u);
    EXPECT_EQ(GetLocal("between"), 0);
}

// A pass that ends inside an open block starts the next pass clean.
TEST_F(BranchTest, BlocksLeftOpenAreDroppedWhenTheSequenceWraps) {
    SetLocal("x", 0);
    engine::Sequence& sequence =
        Sequence("s", {CountRecord("start"), BranchOpen(Condition("x", "EQU", "CONST", "1")), BranchCase("TRUE")});
    sequence.Events().pop_back();  // no final wait: the sequence loops
    for (int frame = 0; frame < 12; ++frame) project.Frame();
    EXPECT_GE(GetLocal("start"), 3);
    EXPECT_LE(StackSize(), 1u);
}

}  // namespace
}  // namespace sorivane::vars

#include "vars/control.h"

#include <gtest/gtest.h>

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
using testing::LoopBreak;
using testing::LoopClose;
using testing::LoopOpen;

class ControlTest : public testing::FlowScene {};

TEST_F(ControlTest, ALoopCountsUpToItsBound) {
    Sequence("s", {LoopOpen(Condition("i", "LESS", "CONST", "3")), CountRecord("i"), CountRecord("body"),
                   LoopClose(), CountRecord("after")});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("i"), 3);
    EXPECT_EQ(GetLocal("body"), 3);
    EXPECT_EQ(GetLocal("after"), 1);
    EXPECT_TRUE(FlowActive());
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(ControlTest, ALoopFalseAtTheStartSkipsItsBodyOnce) {
    SetLocal("i", 5);
    Sequence("s", {LoopOpen(Condition("i", "LESS", "CONST", "3")), CountRecord("body"), LoopClose(),
                   CountRecord("after")});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("body"), 0);
    EXPECT_EQ(GetLocal("after"), 1);
    EXPECT_TRUE(FlowActive());
    EXPECT_EQ(StackSize(), 0u);
}

// Inside an arm that is not taken the loop records "FalseControl"; its
// closer removes it and keeps the flow skipped up to the next label.
TEST_F(ControlTest, ALoopInsideASkippedRegion) {
    engine::Sequence& sequence =
        Sequence("s", {BranchOpen(Condition("x", "EQU", "CONST", "1")), BranchCase("TRUE"),
                       LoopOpen(Condition("i", "LESS", "CONST", "3")), CountRecord("body"), LoopClose(),
                       CountRecord("afterLoop"), BranchCase("FALSE"), CountRecord("no"), BranchClose()});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(BlockResult(EventAt(sequence, 2)), "FalseControl");
    EXPECT_EQ(GetLocal("body"), 0);
    EXPECT_EQ(GetLocal("afterLoop"), 0);
    EXPECT_EQ(GetLocal("no"), 1);
    EXPECT_EQ(StackSize(), 0u);
}

// The closer after a break removes the loop, stays for a frame, finds no
// loop of its sequence and moves on.
TEST_F(ControlTest, ABreakLeavesASingleLoop) {
    Sequence("s", {LoopOpen(Condition("i", "LESS", "CONST", "10")), CountRecord("i"), LoopBreak(),
                   CountRecord("skipped"), LoopClose(), CountRecord("after")});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("i"), 1);
    EXPECT_EQ(GetLocal("skipped"), 0);
    EXPECT_EQ(GetLocal("after"), 1);
    EXPECT_TRUE(FlowActive());
    EXPECT_EQ(StackSize(), 0u);
}

// A break in the inner loop: the inner closer removes the inner loop, then
// on its second run finds the outer loop still holding and jumps back to
// the outer opener, so the rest of the outer body is passed by.
TEST_F(ControlTest, ABreakInNestedLoops) {
    Sequence("s", {LoopOpen(Condition("o", "LESS", "CONST", "2")), CountRecord("o"),
                   LoopOpen(Condition("n", "LESS", "CONST", "5")), CountRecord("n"), LoopBreak(),
                   CountRecord("skipped"), LoopClose(), CountRecord("afterInner"), LoopClose(),
                   CountRecord("after")});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("o"), 2);
    EXPECT_EQ(GetLocal("n"), 2);
    EXPECT_EQ(GetLocal("skipped"), 0);
    EXPECT_EQ(GetLocal("afterInner"), 0);
    EXPECT_EQ(GetLocal("after"), 1);
    EXPECT_TRUE(FlowActive());
    EXPECT_EQ(StackSize(), 0u);
}

TEST_F(ControlTest, NestedLoopsWithoutABreakRunEveryPass) {
    Sequence("s", {LoopOpen(Condition("o", "LESS", "CONST", "3")), CountRecord("o"), testing::VarRecord("n", "EQU", "CONST", "0"),
                   LoopOpen(Condition("n", "LESS", "CONST", "4")), CountRecord("n"), CountRecord("inner"),
                   LoopClose(), LoopClose()});
    ASSERT_TRUE(RunToEnd(2000));
    EXPECT_EQ(GetLocal("o"), 3);
    EXPECT_EQ(GetLocal("inner"), 12);
    EXPECT_EQ(StackSize(), 0u);
}

// A closer whose newest block of its sequence is a branch changes nothing.
TEST_F(ControlTest, ACloserDoesNotCloseABranch) {
    SetLocal("x", 1);
    Sequence("s", {BranchOpen(Condition("x", "EQU", "CONST", "1")), BranchCase("TRUE"), LoopClose(),
                   CountRecord("after")});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("after"), 1);
    EXPECT_EQ(StackSize(), 1u);
}

// A break outside any loop keeps the flow off until the next label or
// closer switches it on.
TEST_F(ControlTest, ABreakOutsideALoop) {
    Sequence("s", {LoopBreak(), CountRecord("skipped"), BranchCase("TRUE"), CountRecord("ran")});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetLocal("skipped"), 0);
    EXPECT_EQ(GetLocal("ran"), 1);
}

}  // namespace
}  // namespace sorivane::vars

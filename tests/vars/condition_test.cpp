/*
 * Tests how block events evaluate their conditions and how open blocks are tracked on the engine's
 * shared event stack. MakeBlock builds an event from parameter text; PushResult then opens it on
 * the stack with a result. FindOpenBlock looks there for the newest block of the same sequence,
 * and ApplyCaseLabel compares a label with that block's result to set FlowActive. The stack holds
 * the addresses of blocks, so a pushed block has to stay alive and in place while the stack is
 * used.
 */
#include "vars/condition.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "media/debug.h"
#include "vars/branch.h"
#include "vars/control.h"
#include "vars/global_vars.h"
#include "vars/local_vars.h"
#include "support/game_folder.h"
#include "support/media_session.h"

namespace sorivane::vars {
namespace {

using testing::Sjis;

// A block event placed in chapter "c", with its parameters parsed.
template <typename Block>
Block MakeBlock(const std::string& utf8Params, const std::string& sequence = "s", int index = 0) {
    // Nothing is pushed in here: the stack keeps addresses, so a caller pushes the block only once
    // it sits in its own variable.
    Block block;
    block.SetSource(Sjis(utf8Params));
    block.SetPlace("c", sequence, index);
    block.Begin(false);
    return block;
}

class ConditionTest : public ::testing::Test {
protected:
    // Local variables, the event stack and the flow flag live in engine::State(), outside the
    // fixture, hence a reset on both sides of each test.
    void SetUp() override { testing::ResetProcessState(); }
    void TearDown() override { testing::ResetProcessState(); }
    testing::GameFolder game;
};

// For a row whose right side is RAND, "expected" is not compared; the loop only asks for some
// answer.
struct ConditionCase {
    const char* params;
    ConditionResult expected;
};

// With x = 3 and g = 7, the row giving both names equals 7, so GVarName wins over VarName. An
// unset variable reads as 0, and so does the right side under an unknown Kind, whatever Value
// says. An unknown Term, even "EQU" with a trailing blank, is False, while a missing key makes the
// condition NotEvaluable.
TEST_F(ConditionTest, EvaluatesBothSides) {
    SetLocal("x", 3);
    SetLocal("neg", -2);
    SetGlobal("g", 7);
    const ConditionCase cases[] = {
        {"VarName:x\nTerm:EQU\nKind:CONST\nValue:3", ConditionResult::True},
        {"VarName:x\nTerm:LESS\nKind:CONST\nValue:3", ConditionResult::False},
        {"VarName:x\nTerm:GREATER\nKind:CONST\nValue:2", ConditionResult::True},
        {"VarName:neg\nTerm:LESS\nKind:CONST\nValue:0", ConditionResult::True},
        {"VarName:x\nTerm:LESS\nKind:GVAR\nValue:g", ConditionResult::True},
        {"VarName:x\nTerm:EQU\nKind:VAR\nValue:x", ConditionResult::True},
        {"GVarName:g\nTerm:EQU\nKind:CONST\nValue:7", ConditionResult::True},
        {"VarName:x\nGVarName:g\nTerm:EQU\nKind:CONST\nValue:7", ConditionResult::True},
        {"VarName:x\nTerm:EQU\nKind:OTHER\nValue:3", ConditionResult::False},
        {"VarName:never\nTerm:EQU\nKind:OTHER\nValue:5", ConditionResult::True},
        {"VarName:x\nTerm:SAME\nKind:CONST\nValue:3", ConditionResult::False},
        {"VarName:x\nTerm:EQU \nKind:CONST\nValue:3", ConditionResult::False},
        {"VarName:x\nTerm:EQU\nKind:CONST\nValue:3abc", ConditionResult::True},
        {"VarName:never\nTerm:EQU\nKind:CONST\nValue:0", ConditionResult::True},
        {"VarName:x\nTerm:EQU\nKind:VAR\nValue:never", ConditionResult::False},
        {"VarName:RAND\nTerm:LESS\nKind:CONST\nValue:60001", ConditionResult::True},
        {"VarName:RAND\nTerm:GREATER\nKind:CONST\nValue:60000", ConditionResult::False},
        {"VarName:x\nTerm:GREATER\nKind:CONST\nValue:RAND", ConditionResult::True},
        {"Term:EQU\nKind:CONST\nValue:3", ConditionResult::NotEvaluable},
        {"VarName:x\nKind:CONST\nValue:3", ConditionResult::NotEvaluable},
        {"VarName:x\nTerm:EQU\nValue:3", ConditionResult::NotEvaluable},
        {"VarName:x\nTerm:EQU\nKind:CONST", ConditionResult::NotEvaluable},
    };
    for (const ConditionCase& c : cases) {
        const Branch branch = MakeBlock<Branch>(c.params);
        const ConditionResult result = EvaluateCondition(branch);
        if (std::string(c.params).find("Value:RAND") != std::string::npos) {
            // A draw from -60000 to 60000 against 3: either answer, never none.
            EXPECT_NE(result, ConditionResult::NotEvaluable) << c.params;
        } else {
            EXPECT_EQ(result, c.expected) << c.params;
        }
    }
    // Conditions never create a local variable.
    EXPECT_EQ(engine::State().LocalVars.count("never"), 0u);
}

// "VarName" RAND against "Value" RAND: two independent draws.
TEST_F(ConditionTest, RandAgainstRandDrawsTwice) {
    // A fixed seed makes the 200 evaluations draw the same values on every run.
    media::SeedRandom(11);
    const Branch branch = MakeBlock<Branch>("VarName:RAND\nTerm:EQU\nKind:CONST\nValue:RAND");
    int equal = 0;
    for (int i = 0; i < 200; ++i) equal += EvaluateCondition(branch) == ConditionResult::True;
    // One draw shared by both sides would give 200 matches. Two evenly spread draws from 120001
    // values match about 0.002 times in 200 tries, so a limit of 5 leaves ample room.
    EXPECT_LT(equal, 5);
}

TEST_F(ConditionTest, OpenBlocksAreFoundPerSequenceAndRemovedAlone) {
    Branch outer = MakeBlock<Branch>("", "s", 0);
    Branch other = MakeBlock<Branch>("", "t", 0);
    Control inner = MakeBlock<Control>("", "s", 3);
    const Branch label = MakeBlock<Branch>("", "s", 5);
    EXPECT_EQ(FindOpenBlock(label), nullptr);
    // Pushed in the order outer, inner, other; the newest block sits at the front of the stack.
    outer.PushResult(1);
    inner.PushResult(0);
    other.PushResult(1);
    // "other" is newer but belongs to sequence "t", so it is passed over. The Control is found
    // from a Branch label, since the kind of block does not matter.
    EXPECT_EQ(FindOpenBlock(label), &inner);
    EXPECT_EQ(FindOpenBlock(MakeBlock<Branch>("", "u", 0)), nullptr);
    // Takes a block out of the middle: "other" before it and "outer" behind it keep their order.
    RemoveFromStack(&inner);
    EXPECT_EQ(FindOpenBlock(label), &outer);
    const auto& stack = engine::State().EventStack;
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0], &other);
    EXPECT_EQ(stack[1], &outer);
}

// A label compares with the newest block of its own sequence, of any kind;
// with none of its sequence open it lets the flow run.
TEST_F(ConditionTest, CaseLabels) {
    Branch foreign = MakeBlock<Branch>("", "t", 0);
    foreign.PushResult(1);
    // The flow starts switched off so that the label's effect shows. Had the label wrongly used
    // the foreign block, whose result is 1, FALSE would not match and the flow would stay off.
    engine::State().FlowActive = false;
    ApplyCaseLabel(MakeBlock<Branch>("□:FALSE"));
    EXPECT_TRUE(engine::State().FlowActive);

    Control loop = MakeBlock<Control>("", "s", 0);
    // Result 0 answers to the label FALSE, so TRUE switches the flow off and FALSE switches it on
    // again.
    loop.PushResult(0);
    ApplyCaseLabel(MakeBlock<Branch>("□:TRUE"));
    EXPECT_FALSE(engine::State().FlowActive);
    ApplyCaseLabel(MakeBlock<Branch>("□:FALSE"));
    EXPECT_TRUE(engine::State().FlowActive);
    // The flow is on at this point, so the lower-case label visibly turns it off: the comparison
    // is case-sensitive.
    ApplyCaseLabel(MakeBlock<Branch>("□:false"));
    EXPECT_FALSE(engine::State().FlowActive);
}

}  // namespace
}  // namespace sorivane::vars

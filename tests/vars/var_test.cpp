/*
 * Runs VAR records as real events and compares the variables they leave behind. Each test places
 * its records with Sequence, lets RunToEnd step the frames up to the closing wait, and then looks
 * at the locals, the global variables or the block stack. Locals are compared as stored text, so a
 * variable that was merely created shows up as "0".
 */
#include "vars/var.h"

#include <gtest/gtest.h>

#include <map>

#include "vars/flow_scene.h"
#include "vars/global_vars.h"
#include "vars/local_vars.h"

namespace sorivane::vars {
namespace {

using testing::VarRecord;

class VarTest : public testing::FlowScene {
protected:
    std::map<std::string, std::string>& Locals() { return engine::State().LocalVars; }
};

struct VarCase {
    const char* name;
    std::map<std::string, std::string> before;
    std::string record;  // after "<<VAR>>\n"
    std::map<std::string, std::string> after;
};

// One Var event on the local variables as they stand before.
TEST_F(VarTest, ComputesOnLocalVariables) {
    // Kind VAR creates a missing operand as "0"; an unknown kind gives an operand of 0, so EQU
    // stores 0. Value text is read as far as the number goes: " -12abc" is -12 and "abc" is 0. A
    // record without a value does not even create its target.
    const VarCase cases[] = {
        {"adds", {{"a", "5"}}, "VarName:a\nOperation:ADD\nKind:CONST\nValue:-7", {{"a", "-2"}}},
        {"creates its target", {}, "VarName:a\nOperation:SUB\nKind:CONST\nValue:3", {{"a", "-3"}}},
        {"wraps", {{"a", "2147483647"}}, "VarName:a\nOperation:ADD\nKind:CONST\nValue:1",
         {{"a", "-2147483648"}}},
        {"reads a variable", {{"a", "6"}, {"b", "4"}}, "VarName:a\nOperation:MUL\nKind:VAR\nValue:b",
         {{"a", "24"}, {"b", "4"}}},
        {"Kind VAR creates the operand", {{"a", "6"}}, "VarName:a\nOperation:ADD\nKind:VAR\nValue:b",
         {{"a", "6"}, {"b", "0"}}},
        {"REVERS", {{"a", "6"}}, "VarName:a\nOperation:REVERS\nKind:CONST\nValue:0", {{"a", "-1"}}},
        {"unknown operation keeps the value", {{"a", "6"}}, "VarName:a\nOperation:POW\nKind:CONST\nValue:2",
         {{"a", "6"}}},
        {"unknown kind is 0", {{"a", "6"}}, "VarName:a\nOperation:EQU\nKind:NUM\nValue:2", {{"a", "0"}}},
        {"number with a tail", {}, "VarName:a\nOperation:EQU\nKind:CONST\nValue: -12abc", {{"a", "-12"}}},
        {"no number", {{"a", "6"}}, "VarName:a\nOperation:EQU\nKind:CONST\nValue:abc", {{"a", "0"}}},
        {"division by 0", {{"a", "6"}}, "VarName:a\nOperation:DIV\nKind:CONST\nValue:0", {{"a", "6"}}},
        {"no operation", {{"a", "6"}}, "VarName:a\nKind:CONST\nValue:1", {{"a", "6"}}},
        {"no value", {}, "VarName:a\nOperation:EQU\nKind:CONST", {}},
        {"no name", {{"a", "6"}}, "Operation:EQU\nKind:CONST\nValue:1", {{"a", "6"}}},
        {"INIT first", {{"a", "6"}, {"b", "1"}}, "INIT:\nVarName:a\nOperation:ADD\nKind:CONST\nValue:2",
         {{"a", "2"}}},
    };
    for (const VarCase& c : cases) {
        // The reset comes before the locals are set, so that it cannot wipe them, and the previous
        // case's sequence is dropped before the next one is added.
        engine::ResetState();
        Locals() = c.before;
        set->sequences.clear();
        Sequence(c.name, {"<<VAR>>\n" + c.record});
        ASSERT_TRUE(RunToEnd()) << c.name;
        EXPECT_EQ(Locals(), c.after) << c.name;
    }
}

TEST_F(VarTest, RandStoresADrawFromMinus60000To60000) {
    Sequence("s", {VarRecord("r", "EQU", "CONST", "RAND")});
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(Locals().count("r"), 1u);
    EXPECT_GE(GetLocal("r"), -60000);
    EXPECT_LE(GetLocal("r"), 60000);
}

// The global variable is the target; the local one is still created.
TEST_F(VarTest, VarNameAndGVarNameTogether) {
    SetGlobal("g", 10);
    // The first record works on g, 10 + 5, and leaves loc at 0; the second copies the 15 to h
    // through Kind GVAR.
    Sequence("s", {"<<VAR>>\nVarName:loc\nGVarName:g\nOperation:ADD\nKind:CONST\nValue:5",
                   "<<VAR>>\nGVarName:h\nOperation:EQU\nKind:GVAR\nValue:g"});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GetGlobal("g"), 15);
    EXPECT_EQ(GetGlobal("h"), 15);
    EXPECT_EQ(Locals(), (std::map<std::string, std::string>{{"loc", "0"}}));
    // The cached values are dropped here, so the reads below have to come from what the run
    // stored.
    engine::ResetState();  // as after a restart
    EXPECT_EQ(GetGlobal("g"), 15);
    EXPECT_EQ(GetGlobal("h"), 15);
}

// INIT alone: the locals and the block stack go, the flow flag and the
// global variables stay.
TEST_F(VarTest, InitClearsLocalsAndTheStackOnly) {
    SetGlobal("g", 3);
    Locals() = {{"a", "1"}};
    engine::Sequence& sequence = Sequence("s", {testing::BranchOpen(""), "<<VAR>>\nINIT:"});
    // The block is pushed by hand and the size checked, so that the empty stack after the run
    // shows INIT removed something.
    EventAt(sequence, 0).PushResult(1);
    ASSERT_EQ(StackSize(), 1u);
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(Locals().empty());
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_TRUE(FlowActive());
    EXPECT_EQ(GetGlobal("g"), 3);
}

}  // namespace
}  // namespace sorivane::vars

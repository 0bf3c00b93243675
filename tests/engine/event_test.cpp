/*
 * Tests how an event gets its parameters from script text and how its results reach other events.
 * Parameters are an ordered list of names and values that lookups search from the front.
 * PushResult sets the event's own Result and also puts the event at the front of the EventStack in
 * the shared engine state, where StackParam of any event looks. That stack holds plain pointers,
 * so state is reset before and after each test.
 */
#include "engine/event.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "support/scripted_event.h"

namespace sorivane::engine {
namespace {

using testing::ScriptedEvent;

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { ResetState(); }
    void TearDown() override { ResetState(); }
};

TEST_F(EventTest, ParseParamsSplitsNameAndValueAtColons) {
    struct Case {
        const char* text;
        std::vector<EventParam> expected;
    };
    // A second colon ends the value, so Value:1:2 gives "1" and the rest is dropped.
    const Case cases[] = {
        {"ChapterName:A\nSequenceName:B", {{"ChapterName", "A"}, {"SequenceName", "B"}}},
        {"Value:1:2\n", {{"Value", "1"}}},
        {"Wait: 3\n", {{"Wait", " 3"}}},           // nothing is trimmed
        {"NoColon\n", {{"NoColon", ""}}},          // the whole line is the name
        {"A:1\n\n\nB:2\n", {{"A", "1"}, {"B", "2"}}},  // empty lines add nothing
        {"\x81\xA1:BRANCHSTART\n", {{"\x81\xA1", "BRANCHSTART"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ScriptedEvent event("e");
        event.ParseParams(c.text);
        // Must be an ASSERT: the loop below indexes Params() by the expected count.
        ASSERT_EQ(event.Params().size(), c.expected.size()) << c.text;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(event.Params()[i].name, c.expected[i].name) << c.text;
            EXPECT_EQ(event.Params()[i].value, c.expected[i].value) << c.text;
        }
    }
}

TEST_F(EventTest, LookupsSeeTheFirstOfTwoEqualNames) {
    ScriptedEvent event("e");
    event.ParseParams("X:1\nX:2\n");
    EXPECT_TRUE(event.HasParam("X"));
    EXPECT_FALSE(event.HasParam("x"));
    EXPECT_EQ(event.GetParam("X"), "1");
    EXPECT_EQ(event.GetParam("missing"), "");
}

TEST_F(EventTest, ResultFromPushResultIsGoneAfterTheNextBegin) {
    ScriptedEvent event("e");
    event.SetSource("A:1\n");
    event.Begin(false);
    event.PushResult(1);
    EXPECT_EQ(event.GetParam("Result"), "TRUE");
    event.PushResult(3);
    EXPECT_EQ(event.GetParam("Result"), "FalseBranch");
    // Begin builds the parameters anew from the source text, which has only A, so the pushed
    // Result doesn't survive into the next run.
    event.Begin(false);
    EXPECT_FALSE(event.HasParam("Result"));
}

TEST_F(EventTest, PushResultPutsTheEventAtTheFrontEachTime) {
    ScriptedEvent a("a");
    ScriptedEvent b("b");
    a.PushResult(0);
    b.PushResult(1);
    // The stack now reads a, b, a from the front: an event already listed is not moved but listed
    // again. The Result of a stays at the FALSE from its first push.
    a.PushResult(7);  // out of range: no Result change, still pushed
    auto& stack = State().EventStack;
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_EQ(stack[0], &a);
    EXPECT_EQ(stack[1], &b);
    EXPECT_EQ(stack[2], &a);
    EXPECT_EQ(a.GetParam("Result"), "FALSE");
}

TEST_F(EventTest, StackParamReadsTheNewestEntryNotItsOwnEvent) {
    ScriptedEvent a("a");
    ScriptedEvent b("b");
    ScriptedEvent asker("asker");
    EXPECT_EQ(asker.StackParam("Result"), nullptr);
    a.PushResult(0);
    b.PushResult(1);
    ASSERT_NE(a.StackParam("Result"), nullptr);
    // The event a has FALSE as its own Result but gets the TRUE of b, which was pushed last.
    EXPECT_EQ(*a.StackParam("Result"), "TRUE");
    // A name the newest entry lacks gives null, just like the empty stack above.
    EXPECT_EQ(asker.StackParam("Other"), nullptr);
}

TEST_F(EventTest, ActivityFollowsTheFlowFlag) {
    ScriptedEvent event("e");
    EXPECT_TRUE(event.IsActive());
    State().FlowActive = false;
    EXPECT_FALSE(event.IsActive());
}

}  // namespace
}  // namespace sorivane::engine

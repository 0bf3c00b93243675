#include "flow/import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine_state.h"
#include "engine/quiet_frame.h"
#include "flow/flow_game.h"
#include "vars/flow_scene.h"
#include "vars/local_vars.h"

namespace sorivane::flow {
namespace {

using testing::CallRecord;
using testing::Condition;
using testing::CountRecord;
using testing::ImportRecord;
using testing::ReturnRecord;
using testing::ScriptedEvent;

class ImportTest : public testing::FlowGame {
protected:
    // The sequence "main" of chapter "c": the Import of c/lib, then an
    // event that stays.
    engine::Sequence& Main() {
        engine::Sequence& main = AddSequence("c", "main");
        import = &static_cast<Import&>(Place(main, ImportRecord("c", "lib")));
        after = &Script(main, "after");
        after->finalCode = engine::kStay;
        return main;
    }

    Import* import = nullptr;
    ScriptedEvent* after = nullptr;
};

// One imported event per frame; the outer cursor waits on the Import and
// moves once, after the third.
TEST_F(ImportTest, ThreeEventsTakeThreeFrames) {
    engine::Sequence& lib = AddSequence("c", "lib");
    ScriptedEvent* inner[] = {&Script(lib, "i0"), &Script(lib, "i1"), &Script(lib, "i2")};
    engine::Sequence& main = Main();

    for (int frame = 0; frame < 2; ++frame) {
        Frames(1);
        EXPECT_EQ(main.ScCounter, 0);
        EXPECT_EQ(import->InnerIndex(), frame + 1);
    }
    Frames(1);
    EXPECT_EQ(main.ScCounter, 1);
    for (ScriptedEvent* event : inner) EXPECT_EQ(event->runs, 1);
    EXPECT_EQ(after->begins, 1);
    EXPECT_EQ(lib.ScCounter, 0);
}

// An imported resident event joins the outer resident list (passed over in
// the frame it is met) and keeps running after the Import finished.
TEST_F(ImportTest, AResidentImportedEventKeepsRunning) {
    engine::Sequence& lib = AddSequence("c", "lib");
    ScriptedEvent& button = Script(lib, "button", true);
    button.finalCode = engine::kStay;
    Script(lib, "i1");
    engine::Sequence& main = Main();

    Frames(2);
    EXPECT_EQ(main.resident, std::list<engine::IEvent*>{&button});
    EXPECT_EQ(main.ScCounter, 1);
    const int runs = button.runs;
    Frames(3);
    EXPECT_EQ(button.runs, runs + 3);
    EXPECT_TRUE(lib.resident.empty());
}

// A false IF inside skips its arm with the Import's own flow flag; the
// outer flow runs throughout and the outer place never moves meanwhile.
TEST_F(ImportTest, AnIfInsideLeavesTheOuterFlowAlone) {
    engine::Sequence& lib = AddSequence("c", "lib");
    Place(lib, testing::BranchOpen(Condition("x", "EQU", "CONST", "1")));
    Place(lib, testing::BranchCase("TRUE"));
    Place(lib, CountRecord("yes"));
    Place(lib, testing::BranchCase("FALSE"));
    Place(lib, CountRecord("no"));
    Place(lib, testing::BranchClose());
    engine::Sequence& main = Main();
    ScriptedEvent button("button");
    button.finalCode = engine::kStay;
    main.resident.push_back(&button);

    for (int frame = 0; frame < 20 && main.ScCounter == 0; ++frame) {
        Frames(1);
        EXPECT_TRUE(engine::State().FlowActive);
        EXPECT_EQ(Where(), main.ScCounter == 0 ? "c/main#0" : "c/main#1");
    }
    EXPECT_EQ(main.ScCounter, 1);
    EXPECT_EQ(vars::GetLocal("yes"), 0);
    EXPECT_EQ(vars::GetLocal("no"), 1);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(after->begins, 1);
    // The block at the Import's index 0 did not empty the outer list.
    EXPECT_EQ(main.resident, std::list<engine::IEvent*>{&button});
}

// An import only hands the frame on: the frame is quiet when the event it
// runs only waits, for as long as that event says, and never while the
// import passes over events (an arm not taken, one per frame), so the loop
// cannot sleep before the import reaches the event that waits.
TEST_F(ImportTest, AFrameIsQuietOnlyWhenTheImportedEventWaitsAndTheImportStands) {
    engine::Sequence& lib = AddSequence("c", "lib");
    Place(lib, testing::BranchOpen(Condition("x", "EQU", "CONST", "1")));
    Place(lib, testing::BranchCase("TRUE"));
    Place(lib, CountRecord("yes"));
    Place(lib, CountRecord("yes"));
    Place(lib, testing::BranchClose());
    Place(lib, "<<WAIT>>\nWaitTime:3");
    Place(lib, "<<WAIT>>\nWaitTime:INFINITY");
    Main();

    std::vector<int> quiet;
    for (int frame = 0; frame < 20; ++frame) {
        const int index = import->InnerIndex();
        Frames(1);
        const int ahead = engine::QuietFramesAhead();
        if (import->InnerIndex() != index) {
            EXPECT_EQ(ahead, 0) << "frame " << frame << " moved the import";
        }
        quiet.push_back(ahead);
    }
    // The branch and its arm (passed over) take frames that are not quiet;
    // then the wait of three counts down (quiet for the frames it only
    // counts), its last count and the frame it goes on in are not, and the
    // endless wait is quiet until input.
    const int u = engine::kUntilInput;
    const auto waited = std::find_if(quiet.begin(), quiet.end(), [](int ahead) { return ahead != 0; });
    ASSERT_NE(waited, quiet.begin()) << "passing the branch is not quiet";
    const std::vector<int> expected = {2, 1, 0, 0, u, u};
    ASSERT_GE(quiet.end() - waited, static_cast<long>(expected.size()));
    EXPECT_EQ(std::vector<int>(waited, waited + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(vars::GetLocal("yes"), 0);
}

// A wait the import runs counts the frames the loop slept as its own: the
// import goes on in the same frame whether the loop slept or not.
TEST_F(ImportTest, AnImportedWaitEndsInTheSameFrameWhetherTheLoopSleptOrNot) {
    engine::Sequence& lib = AddSequence("c", "lib");
    Place(lib, "<<WAIT>>\nWaitTime:5");
    Place(lib, CountRecord("passed"));
    long long frames[2] = {0, 0};
    long long sleptFrames[2] = {0, 0};
    for (const bool sleeping : {false, true}) {
        SCOPED_TRACE(sleeping);
        const std::string name = sleeping ? "slept" : "run";
        engine::Sequence& main = AddSequence("c", name);
        Place(main, ImportRecord("c", "lib"));
        Script(main, "after").finalCode = engine::kStay;
        Play("c", name);
        long long& frame = frames[sleeping ? 1 : 0];
        for (int turn = 0; turn < 50 && main.ScCounter == 0; ++turn) {
            Frames(1);
            ++frame;
            if (!sleeping) continue;
            // As the loop does: sleeps through all the frames it may.
            const int quiet = engine::QuietFramesAhead();
            if (quiet == 0) continue;
            ASSERT_NE(quiet, engine::kUntilInput);
            engine::PassSleptFrames(quiet);
            frame += quiet;
            sleptFrames[1] += quiet;
        }
        EXPECT_EQ(main.ScCounter, 1);
    }
    EXPECT_EQ(vars::GetLocal("passed"), 2);
    EXPECT_GT(sleptFrames[1], 0) << "the wait's frames were slept through";
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_GT(frames[0], 5) << "the wait held its frames";
}

// A loop inside jumps back within the imported events.
TEST_F(ImportTest, ALoopInsideRunsWithinTheImportedEvents) {
    engine::Sequence& lib = AddSequence("c", "lib");
    Place(lib, testing::LoopOpen(Condition("i", "LESS", "CONST", "3")));
    Place(lib, CountRecord("i"));
    Place(lib, testing::LoopClose());
    engine::Sequence& main = Main();

    for (int frame = 0; frame < 40 && main.ScCounter == 0; ++frame) {
        Frames(1);
        EXPECT_EQ(project->CurrentSequence(), &main);
    }
    EXPECT_EQ(main.ScCounter, 1);
    EXPECT_EQ(vars::GetLocal("i"), 3);
    EXPECT_TRUE(Stack().empty());
    EXPECT_TRUE(engine::State().FlowActive);
}

// An Import inside an Import runs its branches itself: what its sequence
// makes resident in a taken arm joins the playing sequence, and the outer
// Import goes on after it.
TEST_F(ImportTest, AnImportInsideRunsItsOwnBranches) {
    engine::Sequence& inner = AddSequence("c", "inner");
    Place(inner, testing::BranchOpen(Condition("x", "EQU", "CONST", "0")));
    Place(inner, testing::BranchCase("TRUE"));
    ScriptedEvent& shown = Script(inner, "shown", true);
    shown.finalCode = engine::kStay;
    Place(inner, testing::BranchClose());
    engine::Sequence& lib = AddSequence("c", "lib");
    Place(lib, ImportRecord("c", "inner"));
    Place(lib, CountRecord("done"));
    engine::Sequence& main = Main();

    for (int frame = 0; frame < 20 && main.ScCounter == 0; ++frame) {
        Frames(1);
        EXPECT_EQ(project->CurrentSequence(), &main);
    }
    EXPECT_EQ(main.ScCounter, 1);
    EXPECT_EQ(main.resident, std::list<engine::IEvent*>{&shown});
    EXPECT_TRUE(inner.resident.empty());
    EXPECT_TRUE(lib.resident.empty());
    EXPECT_EQ(vars::GetLocal("done"), 1);
    EXPECT_TRUE(Stack().empty());
}

// A call inside makes its target current; its return goes on in the
// imported sequence itself, after the call, not in the Import.
TEST_F(ImportTest, ACallInsideReturnsToTheImportedSequence) {
    engine::Sequence& target = AddSequence("d", "target");
    Script(target, "t0");
    Place(target, ReturnRecord());
    engine::Sequence& lib = AddSequence("c", "lib");
    Script(lib, "i0");
    engine::IEvent& call = Place(lib, CallRecord("d", "target", 0));
    ScriptedEvent& i2 = Script(lib, "i2");
    i2.finalCode = engine::kStay;
    engine::Sequence& main = Main();

    Frames(2);  // i0, then the call
    EXPECT_EQ(Where(), "d/target#0");
    EXPECT_EQ(import->InnerIndex(), 1);
    EXPECT_EQ(main.ScCounter, 0);
    EXPECT_EQ(Stack(), std::deque<engine::IEvent*>{&call});
    EXPECT_EQ(import->Kind(), engine::kind::kImport | engine::kind::kMove);

    Frames(2);  // t0, then the return
    EXPECT_EQ(Where(), "c/lib#2");
    EXPECT_EQ(i2.begins, 1);
}

// The kind sees through the Import to its current event, and the input
// goes there too.
TEST_F(ImportTest, KindAndInputReachTheCurrentImportedEvent) {
    engine::Sequence& lib = AddSequence("c", "lib");
    ScriptedEvent& button = Script(lib, "button");
    button.kind = engine::kind::kButton;
    button.takesInput = true;
    button.finalCode = engine::kStay;
    Main();

    EXPECT_EQ(import->Kind(), engine::kind::kImport | engine::kind::kButton);
    Frames(1);
    EXPECT_EQ(button.inputs, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "button:took"), log.end());

    Import unnamed(loadedGame);
    unnamed.SetSource("ChapterName:c\n");
    unnamed.Begin(false);
    EXPECT_EQ(unnamed.Kind(), engine::kind::kImport);
}

// Made from two names, as buttons and the restore make it: Begin begins
// the first imported event, and the event list is the sequence's own.
TEST_F(ImportTest, MadeFromNamesItReachesTheEventList) {
    engine::Sequence& lib = AddSequence("c", "lib");
    ScriptedEvent& first = Script(lib, "i0");
    const int begins = first.begins;
    Import made(loadedGame, "c", "lib");
    made.Begin(false);
    EXPECT_EQ(first.begins, begins + 1);
    EXPECT_EQ(made.Events(*project), &lib.Events());
    EXPECT_EQ(made.InnerIndex(), 0);
    EXPECT_TRUE(made.InnerFlow());

    Import missing(loadedGame, "c", "nothing");
    missing.Begin(false);
    EXPECT_EQ(missing.Events(*project), nullptr);
}

// A sequence that does not exist or has no events: the Import finishes at
// once. Without SequenceName it waits for ever.
TEST_F(ImportTest, ImportsOfNothing) {
    AddSequence("c", "empty");
    struct Case {
        std::string record;
        int counter;
    };
    const Case cases[] = {{ImportRecord("c", "nothing"), 1},
                          {ImportRecord("nochapter", "lib"), 1},
                          {ImportRecord("c", "empty"), 1},
                          {"<<IMPORT>>\nChapterName:c", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        engine::Sequence& main = AddSequence("c", "main" + c.record);
        Place(main, c.record);
        Script(main, "after").finalCode = engine::kStay;
        Frames(2);
        EXPECT_EQ(main.ScCounter, c.counter);
    }
}

// A 2 (step back) from an imported event finishes it like a 1; only from
// the last imported event does it reach the runner, which steps back.
TEST_F(ImportTest, AStepBackInsideFinishesTheImportedEvent) {
    engine::Sequence& lib = AddSequence("c", "lib");
    ScriptedEvent& first = Script(lib, "i0");
    first.codes = {engine::kBack};
    ScriptedEvent& last = Script(lib, "i1");
    last.codes = {engine::kBack};
    engine::Sequence& main = AddSequence("c", "main");
    ScriptedEvent& before = Script(main, "m0");
    before.finalCode = engine::kStay;
    Place(main, ImportRecord("c", "lib"));
    main.ScCounter = 1;
    main.Events()[1]->Begin(false);

    Frames(1);
    EXPECT_EQ(main.ScCounter, 1);
    EXPECT_EQ(static_cast<Import&>(*main.Events()[1]).InnerIndex(), 1);
    Frames(1);
    EXPECT_EQ(main.ScCounter, 0);
    EXPECT_EQ(last.runs, 1);
}

// An Import that meets itself among the events it imports passes itself
// over instead of recursing.
TEST_F(ImportTest, AnImportOfItsOwnSequenceEnds) {
    engine::Sequence& main = AddSequence("c", "main");
    ScriptedEvent& first = Script(main, "m0");
    Place(main, ImportRecord("c", "main"));
    ScriptedEvent& last = Script(main, "m2");
    last.codes = {engine::kNext};  // finishes inside the Import, then stays
    last.finalCode = engine::kStay;
    Frames(1);
    ASSERT_EQ(main.ScCounter, 1);
    EXPECT_EQ(main.Events()[1]->Kind(), engine::kind::kImport);

    for (int frame = 0; frame < 10 && main.ScCounter == 1; ++frame) Frames(1);
    EXPECT_EQ(main.ScCounter, 2);
    EXPECT_EQ(first.runs, 2);
}

}  // namespace
}  // namespace sorivane::flow


#include "flow/cload.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "vars/flow_scene.h"

namespace sorivane::flow {
namespace {

class CloadTest : public testing::FlowScene {};

// As the current event Cload always ends with kStopFrame, which keeps it
// current: Exit ends the game, and a load that finds nothing tries again
// next frame instead of letting the records after it run.
TEST_F(CloadTest, AsTheCurrentEventItStaysCurrentWhateverItFound) {
    const struct {
        const char* record;
        bool quit;
    } cases[] = {
        {"<<CLOAD>>\nExit:1", true},
        {"<<CLOAD>>\nExit:", true},
        {"<<CLOAD>>\nTarget:missing\nExit:1", true},
        {"<<CLOAD>>", false},
        {"<<CLOAD>>\nTarget:missing", false},
        {"<<CLOAD>>\nTarget:../missing", false},
        {"<<CLOAD>>\nExitNot:1", false},
    };
    int made = 0;
    for (const auto& c : cases) {
        engine::State().QuitRequested = false;
        engine::Sequence& sequence =
            Sequence("s" + std::to_string(made++), {c.record, "<<WAIT>>\nWaitTime:INFINITY"});
        EXPECT_EQ(EventAt(sequence, 0).Run(project, *set, sequence), engine::kStopFrame) << c.record;
        EXPECT_EQ(engine::State().QuitRequested, c.quit) << c.record;
        project.Frame();
        project.Frame();
        EXPECT_EQ(sequence.ScCounter, 0) << c.record;
    }
}

}  // namespace
}  // namespace sorivane::flow

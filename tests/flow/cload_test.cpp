#include "flow/cload.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "vars/flow_scene.h"

namespace sorivane::flow {
namespace {

class CloadTest : public testing::FlowScene {};

// Cload ends the frame in every case; as the current event it stays current.
TEST_F(CloadTest, ExitAsksThePlayerToQuitAndNothingElseDoes) {
    const struct {
        const char* record;
        int quit;
    } cases[] = {
        {"<<CLOAD>>\nExit:1", 1},
        {"<<CLOAD>>\nExit:", 1},
        {"<<CLOAD>>\nTarget:missing\nExit:1", 1},
        {"<<CLOAD>>", 0},
        {"<<CLOAD>>\nTarget:missing", 0},
        {"<<CLOAD>>\nExitNot:1", 0},
    };
    int made = 0;
    for (const auto& c : cases) {
        engine::State().QuitRequested = 0;
        engine::Sequence& sequence = Sequence("s" + std::to_string(made++), {c.record});
        EXPECT_EQ(EventAt(sequence, 0).Run(project, *set, sequence), engine::kStopFrame) << c.record;
        EXPECT_EQ(engine::State().QuitRequested, c.quit) << c.record;
        project.Frame();
        EXPECT_EQ(sequence.ScCounter, 0) << c.record;
    }
}

}  // namespace
}  // namespace sorivane::flow

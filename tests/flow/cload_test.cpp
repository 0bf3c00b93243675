#include "flow/cload.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "vars/flow_scene.h"

namespace sorivane::flow {
namespace {

class CloadTest : public testing::FlowScene {};

// Cload ends the frame when it loaded or quits; a load that cannot happen
// finishes it, so the game goes on instead of waiting on it for good.
TEST_F(CloadTest, ExitAsksThePlayerToQuitAndAFailedLoadLetsTheGameGoOn) {
    const struct {
        const char* record;
        int quit;
        int code;
    } cases[] = {
        {"<<CLOAD>>\nExit:1", 1, engine::kStopFrame},
        {"<<CLOAD>>\nExit:", 1, engine::kStopFrame},
        {"<<CLOAD>>\nTarget:missing\nExit:1", 1, engine::kStopFrame},
        {"<<CLOAD>>", 0, engine::kNext},
        {"<<CLOAD>>\nTarget:missing", 0, engine::kNext},
        {"<<CLOAD>>\nTarget:../missing", 0, engine::kNext},
        {"<<CLOAD>>\nExitNot:1", 0, engine::kNext},
    };
    int made = 0;
    for (const auto& c : cases) {
        engine::State().QuitRequested = 0;
        engine::Sequence& sequence =
            Sequence("s" + std::to_string(made++), {c.record, "<<WAIT>>\nWaitTime:INFINITY"});
        EXPECT_EQ(EventAt(sequence, 0).Run(project, *set, sequence), c.code) << c.record;
        EXPECT_EQ(engine::State().QuitRequested, c.quit) << c.record;
        project.Frame();
        EXPECT_EQ(sequence.ScCounter, c.code == engine::kNext ? 1 : 0) << c.record;
    }
}

}  // namespace
}  // namespace sorivane::flow

#include "engine/engine_state.h"

#include "platform/file_troubles.h"

namespace sorivane::engine {

namespace {
EngineState& Instance() {
    static EngineState state;
    return state;
}
}  // namespace

EngineState& State() { return Instance(); }

void ResetState() {
    EngineState& state = Instance();
    // The game first: its destructor may still read the rest of the state.
    state.game.reset();
    state.mouse.reset();
    state = EngineState{};
    platform::ForgetFileTroubles();
}

}  // namespace sorivane::engine

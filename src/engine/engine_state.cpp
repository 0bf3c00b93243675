#include "engine/engine_state.h"

namespace sorivane::engine {

namespace {
EngineState& Instance() {
    static EngineState state;
    return state;
}
}  // namespace

EngineState& State() { return Instance(); }

void ResetState() { Instance() = EngineState{}; }

}  // namespace sorivane::engine

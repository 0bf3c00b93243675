#include "flow/cload.h"

#include "engine/engine_state.h"

namespace sorivane::flow {

int Cload::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    if (HasParam("Exit")) engine::State().QuitRequested = 1;
    return engine::kStopFrame;
}

}  // namespace sorivane::flow

#include "flow/move.h"

namespace sorivane::flow {

// Not built yet: the event takes its frame and finishes.
int Move::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::flow

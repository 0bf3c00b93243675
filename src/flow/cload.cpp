#include "flow/cload.h"

namespace sorivane::flow {

// Not built yet: the event takes its frame and finishes.
int Cload::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::flow

#include "flow/save.h"

namespace sorivane::flow {

// Not built yet: the event takes its frame and finishes.
int Save::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::flow

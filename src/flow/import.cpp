#include "flow/import.h"

namespace sorivane::flow {

int Import::Begin(int restoring) { return Event::Begin(restoring); }
// Not built yet: the event takes its frame and finishes.
int Import::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::flow

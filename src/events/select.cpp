#include "events/select.h"

namespace sorivane::events {

int Select::Begin(int restoring) { return Event::Begin(restoring); }
// Not built yet: the event takes its frame and finishes.
int Select::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::events

#include "events/cbacklog.h"

namespace sorivane::events {

int CBacklog::Begin(int restoring) { return Event::Begin(restoring); }
// Not built yet: the event takes its frame and finishes.
int CBacklog::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::events

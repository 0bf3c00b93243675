#include "events/image_move.h"

namespace sorivane::events {

int ImageMove::Begin(int restoring) { return Event::Begin(restoring); }
// Not built yet: the event takes its frame and finishes.
int ImageMove::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::events

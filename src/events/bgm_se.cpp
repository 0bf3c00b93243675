#include "events/bgm_se.h"

namespace sorivane::events {

int BgmSe::Begin(int restoring) { return Event::Begin(restoring); }
// Not built yet: the event takes its frame and finishes.
int BgmSe::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::events

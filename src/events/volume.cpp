#include "events/volume.h"

namespace sorivane::events {

int Volume::Begin(int restoring) {
    Event::Begin(restoring);
    SetResident(true);
    return 0;
}
// Not built yet: the event takes its frame and finishes.
int Volume::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::events

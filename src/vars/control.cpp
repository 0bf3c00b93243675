#include "vars/control.h"

namespace sorivane::vars {

int Control::Begin(int restoring) {
    Event::Begin(restoring);
    SetResident(false);
    return 0;
}
// Not built yet: the event takes its frame and finishes.
int Control::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::vars

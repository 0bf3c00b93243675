#include "vars/branch.h"

namespace sorivane::vars {

int Branch::Begin(int restoring) {
    Event::Begin(restoring);
    SetResident(false);
    return 0;
}
// Not built yet: the event takes its frame and finishes.
int Branch::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::vars

#include "vars/var.h"

namespace sorivane::vars {

int Var::Begin(int restoring) {
    Event::Begin(restoring);
    SetResident(true);
    return 0;
}
// Not built yet: the event takes its frame and finishes.
int Var::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::vars

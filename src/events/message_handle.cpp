#include "events/message_handle.h"

#include "events/message.h"

namespace sorivane::events {

// Not built yet: the message takes its frame and finishes.
int MessageHandle::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }

}  // namespace sorivane::events

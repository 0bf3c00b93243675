/*
 * Lets a record of the sequence act through the shared Message. Begin lends it this record's text,
 * and input and frames are then passed on to it, so the text it holds is that of the record begun
 * last.
 */
#include "events/message/message_handle.h"

#include "events/message/message.h"
#include "events/message/window_commands.h"

namespace sorivane::events {

void MessageHandle::Begin(bool restoring) {
    Event::Begin(restoring);
    if (shared_ != nullptr) {
        // The source has to be set first, because the shared Begin reads its text from there.
        shared_->SetSource(Source());
        shared_->Begin(restoring);
    }
}

engine::InputReport MessageHandle::HandleInput(engine::IEvent** taken, engine::Project& project,
                                               engine::SequenceSet& set, engine::Sequence& sequence) {
    if (shared_ == nullptr) return engine::kNoInput;
    return shared_->HandleInput(taken, project, set, sequence);
}

engine::ActionCode MessageHandle::Run(engine::Project& project, engine::SequenceSet&, engine::Sequence& sequence) {
    if (RunWindowCommand(*this, shared_, project)) return engine::kNext;
    if (shared_ == nullptr) return engine::kNext;
    // Passes itself along because index, chapter and sequence name, which decide the read mark,
    // are this record's.
    return shared_->RunText(*this, sequence);
}

}  // namespace sorivane::events

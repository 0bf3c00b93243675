/*
 * Keeps the origin and pitch as given; running it does nothing but answer kStay.
 */
#include "events/message.h"

namespace sorivane::events {

Message::Message(int originX_, int originY_, int pitch_)
    : originX(originX_), originY(originY_), pitch(pitch_) {}

int Message::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kStay; }

}  // namespace sorivane::events

// The load and quit event: with Exit it asks the player to end at the start
// of the next frame. Loading a slot (Target) is not built yet: the event then
// loads nothing, like a load of a slot that does not exist.
#pragma once

#include "engine/event.h"

namespace sorivane::flow {

class Cload final : public engine::Event {
public:
    // Returns kStopFrame in every case: a Button running it as its action
    // ends the frame at once; as the current event it stays current.
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kSaveOrLoad; }
};

}  // namespace sorivane::flow

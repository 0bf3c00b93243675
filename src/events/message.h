// The one shared message window text: every message record hands its text
// here and lets it run.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class Message final : public engine::Event {
public:
    Message(int originX, int originY, int pitch);

    // Not used: only MessageHandle drives the shared message.
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;

    int originX;
    int originY;
    int pitch;
};

}  // namespace sorivane::events

// Shows the message history in a layer, scrolled with the wheel.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class CBacklog final : public engine::Event {
public:
    int Begin(int restoring) override;
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kBacklog; }
};

}  // namespace sorivane::events

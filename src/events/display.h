// Switches between window and full screen and stores the choice.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class Display final : public engine::Event {
public:
    int Begin(int restoring) override;
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kPlain; }
};

}  // namespace sorivane::events

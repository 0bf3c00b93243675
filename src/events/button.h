// Placeholder for the button event: it parses its record and finishes in its
// first frame; no button shows yet.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class Button final : public engine::Event {
public:
    int Begin(int restoring) override;
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kButton; }
};

}  // namespace sorivane::events

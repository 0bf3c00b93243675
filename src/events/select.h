// Placeholder for the choice event: it parses its record and finishes in its
// first frame; no choice is recorded yet.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class Select final : public engine::Event {
public:
    int Begin(int restoring) override;
    bool IsActive() const override { return true; }
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kSelect; }
};

}  // namespace sorivane::events

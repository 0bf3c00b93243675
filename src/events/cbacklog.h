// Placeholder for the backlog screen: it parses its record and finishes in
// its first frame; nothing shows yet.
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

// Marks the start of a choice. The choices themselves are buttons and the
// branches that follow; this event records the choice texts in the
// backlog, so the backlog screen shows what the player was offered. It
// runs even inside a branch arm that is not taken (it records nothing
// there) and finishes in its first frame.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class Select final : public engine::Event {
public:
    // game: whose backlog the choices go into.
    explicit Select(engine::Game* game) : Event(game) {}

    // Called by the runner when the record is reached: a "SELECTSTART"
    // record adds each choice text not yet in the backlog, as a line of its
    // own ending in LF; other records only take their resident flag.
    void Begin(bool restoring) override;
    bool IsActive() const override { return true; }
    // kNext in every frame.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kSelect; }
};

}  // namespace sorivane::events

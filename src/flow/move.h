// Moves control between sequences, also across chapters: a call (jump and
// leave this event on the EventStack as the return address), a plain jump
// (Mode "JUMP"), and a return (BACKREFERENCE) to the event after the newest
// call. Mode "ALIVE" carries the visible layers, their owners and the
// resident events to the target, and back again on the matching return.
#pragma once

#include <cstddef>

#include "engine/event.h"

namespace sorivane::flow {

class Move final : public engine::Event {
public:
    // kStay after a jump or a return (the cursor is already placed), kNext when
    // there was nothing to do or the target does not exist.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kMove; }

    // The deepest the EventStack grows through calls: a call made at this
    // depth drops the oldest entry first.
    static constexpr std::size_t kMaxStackDepth = 10000;

private:
    engine::ActionCode Jump(engine::Project& project, engine::Sequence& current);
    engine::ActionCode Return(engine::Project& project, engine::Sequence& current);
};

}  // namespace sorivane::flow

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
    // 0 after a jump or a return (the cursor is already placed), 1 when
    // there was nothing to do or the target does not exist.
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kMove; }

    // The deepest the EventStack grows through calls: a call made at this
    // depth drops the oldest entry first.
    static constexpr std::size_t kMaxStackDepth = 10000;

private:
    int Jump(engine::Project& project, engine::Sequence& current);
    int Return(engine::Project& project, engine::Sequence& current);
};

}  // namespace sorivane::flow

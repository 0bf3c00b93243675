// Placeholder for jumps, calls and returns: it parses its record and finishes
// in its first frame; the script goes on with the next event.
#pragma once

#include "engine/event.h"

namespace sorivane::flow {

class Move final : public engine::Event {
public:
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kMove; }
};

}  // namespace sorivane::flow

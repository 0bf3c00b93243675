// Placeholder for the load and quit event: it parses its record and finishes
// in its first frame; nothing is loaded and the game does not end yet.
#pragma once

#include "engine/event.h"

namespace sorivane::flow {

class Cload final : public engine::Event {
public:
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kSaveOrLoad; }
};

}  // namespace sorivane::flow

// Placeholder for the save event: it parses its record and finishes in its
// first frame; nothing is written yet.
#pragma once

#include "engine/event.h"

namespace sorivane::flow {

class Save final : public engine::Event {
public:
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kSaveOrLoad; }
};

}  // namespace sorivane::flow

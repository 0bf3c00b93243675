// Placeholder for running another sequence in place: it parses its record and
// finishes in its first frame; no event of the other sequence runs yet.
#pragma once

#include "engine/event.h"

namespace sorivane::flow {

class Import final : public engine::Event {
public:
    int Begin(int restoring) override;
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kImport; }
};

}  // namespace sorivane::flow

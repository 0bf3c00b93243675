// Opens, switches and closes the arms of a branch block.
#pragma once

#include "engine/event.h"

namespace sorivane::vars {

class Branch final : public engine::Event {
public:
    int Begin(int restoring) override;
    bool IsActive() const override { return true; }
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kBranch; }
};

}  // namespace sorivane::vars

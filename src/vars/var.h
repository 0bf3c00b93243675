// Computes with local and global variables.
#pragma once

#include "engine/event.h"

namespace sorivane::vars {

class Var final : public engine::Event {
public:
    int Begin(int restoring) override;
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kPlain; }
};

}  // namespace sorivane::vars

// Opens, repeats and breaks loop blocks.
#pragma once

#include "engine/event.h"

namespace sorivane::vars {

class Control final : public engine::Event {
public:
    int Begin(int restoring) override;
    bool IsActive() const override { return true; }
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kControl; }
};

}  // namespace sorivane::vars

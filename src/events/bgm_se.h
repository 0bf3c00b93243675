// Starts or stops the music, or plays or stops a sound effect.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class BgmSe final : public engine::Event {
public:
    int Begin(int restoring) override;
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kPlain; }
};

}  // namespace sorivane::events

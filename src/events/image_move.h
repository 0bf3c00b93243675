// Moves, fades or hides layers over a number of frames and draws extras into them.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class ImageMove final : public engine::Event {
public:
    int Begin(int restoring) override;
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kImageMove; }
};

}  // namespace sorivane::events

// Puts a picture on a numbered layer, or changes its place, size or visibility.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class Image final : public engine::Event {
public:
    int Begin(int restoring) override;
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kImage; }
};

}  // namespace sorivane::events

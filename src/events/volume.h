// Changes the music or sound-effect volume and stores it in the settings file.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class Volume final : public engine::Event {
public:
    int Begin(int restoring) override;
    int Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kPlain; }
};

}  // namespace sorivane::events

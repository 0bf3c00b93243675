// Changes the music or sound-effect volume and stores it in setting.ini.
#pragma once

#include <string>

#include "engine/event.h"

namespace sorivane::events {

// The new volume for a step ("UP", "UP10", "DOWN", "DOWN10") or a number,
// held in 0..100.
int SteppedVolume(int volume, const std::string& change);

class Volume final : public engine::Event {
public:
    void Begin(bool restoring) override;
    // Applies "SE" and "BGM" and writes each changed key; finishes at once.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kPlain; }
};

}  // namespace sorivane::events

// Holds the script for some frames, forever, or until the running
// animations and effects have finished.
#pragma once

#include "engine/event.h"
#include "engine/quiet_frame.h"

namespace sorivane::events {

class Wait final : public engine::Event, public engine::FrameCounter {
public:
    void Begin(bool restoring) override;
    // A wait without parameters takes the mouse from everyone.
    engine::InputReport HandleInput(engine::IEvent** taken, engine::Project& project, engine::SequenceSet& set,
                                    engine::Sequence& sequence) override;
    // kStopResidents while waiting (the runner keeps the current event),
    // kNext when done.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kWait; }
    // Frames the loop slept through while the wait counted are counted off.
    void CountSleptFrames(int frames) override;

private:
    int remaining_ = 0;
};

}  // namespace sorivane::events

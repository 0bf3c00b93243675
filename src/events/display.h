// Switches between window and full screen and stores the choice in
// setting.ini. The switch makes the media layer call the restore callback,
// which brings the pictures back.
#pragma once

#include "engine/event.h"

namespace sorivane::events {

class Display final : public engine::Event {
public:
    void Begin(bool restoring) override;
    // "WindowMode" "TRUE": window; "FALSE": full screen with the cursor
    // shown; anything else changes nothing. Finishes at once.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kPlain; }
};

}  // namespace sorivane::events

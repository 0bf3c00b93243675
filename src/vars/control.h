// A while loop: the opener ("■" CONTROL-WHILE) evaluates its condition and
// lets the body run while it holds; the closer ("◆" CONTROLEND) jumps back
// to the opener after a completed pass; "■" CONTROL-BREAK skips the rest of
// the body and leaves the loop at its closer.
#pragma once

#include "engine/event.h"

namespace sorivane::vars {

class Control final : public engine::Event {
public:
    void Begin(bool restoring) override;
    bool IsActive() const override { return true; }
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kControl; }

private:
    // Puts the opener's sequence back on the opener.
    static void JumpBackTo(engine::Project& project, const engine::IEvent& opener);
};

}  // namespace sorivane::vars

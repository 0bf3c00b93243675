// An if/else block: the opener ("■" BRANCHSTART) evaluates its condition
// (or whether a save slot holds a game) and closes the flow; each case
// label ("□" TRUE or FALSE) lets the flow run when it names the outcome;
// the closer ("◆" BRANCHEND) opens the flow again.
#pragma once

#include "engine/event.h"

namespace sorivane::vars {

class Branch final : public engine::Event {
public:
    void Begin(bool restoring) override;
    bool IsActive() const override { return true; }
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kBranch; }
};

}  // namespace sorivane::vars

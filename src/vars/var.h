// Computes with one local or global variable: "INIT" clears the local
// variables and the block stack first; "Operation" applies an operand
// ("Kind" and "Value") to "VarName" or "GVarName".
#pragma once

#include "engine/event.h"

namespace sorivane::vars {

class Var final : public engine::Event {
public:
    void Begin(bool restoring) override;
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kPlain; }
};

}  // namespace sorivane::vars

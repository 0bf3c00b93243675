/*
 * Carries out one script assignment: it fetches the target's value and the operand, combines them
 * with ApplyOperation and writes the result back. An event lacking a name, operation or operand
 * stores no result, and the sequence moves on.
 */
#include "vars/var.h"

#include "engine/engine_state.h"
#include "platform/numbers.h"
#include "vars/global_vars.h"
#include "vars/local_vars.h"
#include "vars/operations.h"

namespace sorivane::vars {

namespace {

// The operand "Kind" and "Value" name; 0 for an unknown kind. A local
// variable named as operand is created when it does not exist.
int Operand(const engine::Event& event) {
    const std::string& kind = event.GetParam("Kind");
    const std::string& value = event.GetParam("Value");
    if (kind == "VAR") return TakeLocal(value);
    if (kind == "GVAR") return GetGlobal(value);
    if (kind == "CONST") return value == "RAND" ? DrawRandomValue() : platform::ParseInt(value);
    return 0;
}

}  // namespace

void Var::Begin(bool restoring) {
    Event::Begin(restoring);
    SetResident(true);
}

engine::ActionCode Var::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    // INIT does not end the event, so the same event can clear the locals and then assign one.
    // Open blocks are forgotten as well.
    if (HasParam("INIT")) {
        ClearLocals();
        engine::State().EventStack.clear();
    }
    const bool local = HasParam("VarName");
    const bool global = HasParam("GVarName");
    if (!local && !global) return engine::kNext;
    if (!HasParam("Operation") || !HasParam("Kind") || !HasParam("Value")) return engine::kNext;

    int cur = 0;
    if (local) cur = TakeLocal(GetParam("VarName"));
    // With both names given the global one is read and written, yet the local has already been
    // created if it was missing.
    if (global) cur = GetGlobal(GetParam("GVarName"));
    const int result = ApplyOperation(GetParam("Operation"), cur, Operand(*this));
    if (global) {
        SetGlobal(GetParam("GVarName"), result);
    } else {
        SetLocal(GetParam("VarName"), result);
    }
    return engine::kNext;
}

}  // namespace sorivane::vars

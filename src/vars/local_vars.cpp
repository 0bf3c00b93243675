/*
 * Holds local variables as decimal text in a map of the engine state, converting on each access;
 * GetLocal leaves the map unchanged, while TakeLocal may add to it.
 */
#include "vars/local_vars.h"

#include "engine/engine_state.h"
#include "platform/numbers.h"

namespace sorivane::vars {

int GetLocal(const std::string& name) {
    const auto& locals = engine::State().LocalVars;
    const auto found = locals.find(name);
    return found == locals.end() ? 0 : platform::ParseInt(found->second);
}

int TakeLocal(const std::string& name) {
    // An existing entry is left alone, so its value survives.
    const auto [entry, created] = engine::State().LocalVars.try_emplace(name, "0");
    return created ? 0 : platform::ParseInt(entry->second);
}

void SetLocal(const std::string& name, int value) {
    engine::State().LocalVars[name] = platform::FormatInt(value);
}

void ClearLocals() { engine::State().LocalVars.clear(); }

}  // namespace sorivane::vars

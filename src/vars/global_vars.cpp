/*
 * Keeps global variables in a map of the engine state in front of the scrambled file. GetGlobal
 * asks the map first, which matters for correctness: a value from SetGlobal may still be queued,
 * and the file would give the old one.
 */
#include "vars/global_vars.h"

#include <cstdint>
#include <optional>

#include "engine/engine_state.h"
#include "engine/pending_writes.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/scrambled_ini.h"

namespace sorivane::vars {

namespace {

constexpr const char* kFileName = "system.dat";
constexpr const char* kSection = "VAR";

// The stored text as a 32-bit pattern taken as signed; 0 for no number.
int ReadStored(const std::string& text) {
    const long long value = platform::ParseHex(text);
    // Lower values give 0; the others keep their low 32 bits, so FFFFFFFF reads as -1.
    if (value < INT32_MIN) return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

std::string GlobalVarsPath() { return platform::JoinPath(platform::SaveDir(), kFileName); }

int GetGlobal(const std::string& name) {
    auto& globals = engine::State().GlobalVars;
    if (const auto held = globals.find(name); held != globals.end()) {
        return platform::ParseInt(held->second);
    }
    const std::optional<std::string> stored =
        platform::ReadScrambledEntry(GlobalVarsPath(), kSection, name);
    const int value = stored ? ReadStored(*stored) : 0;
    // The 0 of an absent name is kept too, so the next read does not go to the file.
    globals[name] = platform::FormatInt(value);
    return value;
}

void SetGlobal(const std::string& name, int value) {
    engine::State().GlobalVars[name] = platform::FormatInt(value);
    engine::QueueScrambledEntry(GlobalVarsPath(), kSection, name,
                                platform::FormatHex08(static_cast<std::uint32_t>(value)));
}

}  // namespace sorivane::vars

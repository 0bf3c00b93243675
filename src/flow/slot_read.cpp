/*
 * Turns a slot name into its path through SlotPath and then reads the file or takes its stamp, so
 * a name SlotPath refuses never reaches the file functions.
 */
#include "flow/slot_read.h"

#include <optional>

#include "flow/slot_path.h"
#include "platform/paths.h"

namespace sorivane::flow {

bool ReadSlotBytes(const std::string& slot, std::string* bytes) {
    const std::optional<std::string> path = SlotPath(slot);
    // Read into a local first, so the caller's bytes stay as they were on every failure.
    std::string read;
    if (!path || !platform::ReadWholeFile(*path, &read, static_cast<std::size_t>(kSlotFileLimit)) || read.empty()) {
        return false;
    }
    *bytes = std::move(read);
    return true;
}

std::optional<platform::FileStamp> SlotStamp(const std::string& slot) {
    const std::optional<std::string> path = SlotPath(slot);
    if (!path) return std::nullopt;
    return platform::StampOf(*path);
}

}  // namespace sorivane::flow

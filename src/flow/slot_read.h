// Reading a slot file whole, for loads and for the save screens' summaries.
#pragma once

#include <optional>
#include <string>

#include "platform/paths.h"

namespace sorivane::flow {

// The bytes of savedata\<slot>.dat. False for a slot name that is not a
// plain file name, a missing or empty file, or one larger than any save.
bool ReadSlotBytes(const std::string& slot, std::string* bytes);

// The stamp of savedata\<slot>.dat; nothing for a name that is not a plain
// file name or a slot that does not exist.
std::optional<platform::FileStamp> SlotStamp(const std::string& slot);

// The largest slot file read; save files are a few tens of kilobytes.
constexpr long long kSlotFileLimit = 64LL * 1024 * 1024;

}  // namespace sorivane::flow

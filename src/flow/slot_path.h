// Where a slot named by the script lives: savedata\<slot>.dat. Saves, loads
// and the save screens' summaries all go through here, so a slot name can
// never reach a file outside the save folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorivane::flow {

// True for a name that is one plain file name: not empty, no '/' or '\'
// character (a 0x5C that is the second byte of a double-byte character is
// part of that character), no "..", no control bytes, only Shift-JIS that
// converts, and short enough for a file name once ".dat" is added.
bool IsPlainSlotName(std::string_view slot);

// The engine path of the slot's file, or nothing for a name that is not plain.
std::optional<std::string> SlotPath(std::string_view slot);

}  // namespace sorivane::flow

// What the save and load screens show of a save slot without loading it:
// the date, the last message and the thumbnail.
#pragma once

#include <string>

namespace sorivane::flow {

struct SaveSlotSummary {
    std::string date;
    std::string lastMessage;
    int thumbnail = -1;  // a picture handle the caller owns; -1 when none was read
};

// Reads savedata\<slot>.dat below the executable's folder. A slot name that
// is not a plain file name, or a missing, empty, unreadable or damaged file
// leaves summary as the caller set it. A file
// that holds the texts but no picture that decodes sets the texts and leaves
// the thumbnail -1.
void ReadSlotSummary(const std::string& slot, SaveSlotSummary& summary);

}  // namespace sorivane::flow

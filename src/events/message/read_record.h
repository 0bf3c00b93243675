// The read-message record savedata\skip.dat: per chapter and sequence, the
// highest index of a message shown there. Auto-skip passes the messages
// below that mark. Section (chapter), key (sequence) and value (the index
// as "%#08X") are stored scrambled.
#pragma once

#include <string>

namespace sorivane::events {

// ExeDir() + "\savedata\skip.dat".
std::string ReadRecordPath();

// The stored mark, or 0 when the file, the section or the key is missing.
// A value that holds no hexadecimal digits, or one beyond int, counts as 0:
// a damaged file then behaves like a missing one and is repaired by the
// next store.
int LookupReadIndex(const std::string& recordPath, const std::string& chapter,
                    const std::string& sequence);

// Writes the mark, creating the save folder and the file as needed. False
// when it could not be written: that is reported (once until the file is
// written again) and the caller goes on.
bool StoreReadIndex(const std::string& recordPath, const std::string& chapter,
                    const std::string& sequence, int index);

}  // namespace sorivane::events

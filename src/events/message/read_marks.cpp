/*
 * Answers the read mark for a place from memory while the place stays the same, and from the file
 * after Forget or a change of place.
 */
#include "events/message/read_marks.h"

#include <algorithm>

#include "events/message/read_record.h"

namespace sorivane::events {

int ReadMarks::Mark(const std::string& recordPath, const std::string& chapter,
                    const std::string& sequence) {
    if (known_ && place_.first == chapter && place_.second == sequence) return mark_;
    place_ = {chapter, sequence};
    mark_ = LookupReadIndex(recordPath, chapter, sequence);
    if (const auto kept = unwritten_.find(place_); kept != unwritten_.end()) {
        // If the file holds 4 and a failed write left 9 here, the mark is 9.
        mark_ = std::max(mark_, kept->second);
    }
    known_ = true;
    return mark_;
}

void ReadMarks::Raise(const std::string& recordPath, const std::string& chapter,
                      const std::string& sequence, int index) {
    if (!StoreReadIndex(recordPath, chapter, sequence, index)) unwritten_[{chapter, sequence}] = index;
    // Keeps the remembered mark in step, so the next frame does not store the same index again.
    if (known_ && place_.first == chapter && place_.second == sequence) mark_ = index;
}

}  // namespace sorivane::events

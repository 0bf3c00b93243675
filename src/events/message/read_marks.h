// The read marks as a message sees them: looked up in skip.dat once per
// message instead of every frame, and kept in memory for the run when the
// file cannot take them (a read-only or missing save folder), so that
// what was read still counts as read.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace sorivane::events {

class ReadMarks {
public:
    // A new message: the next Mark reads the file again.
    void Forget() { known_ = false; }

    // The mark of the sequence: the file's, or the one this run could not
    // write when that is higher.
    int Mark(const std::string& recordPath, const std::string& chapter, const std::string& sequence);

    // Records a higher mark (written once, when the message first shows).
    void Raise(const std::string& recordPath, const std::string& chapter, const std::string& sequence,
               int index);

private:
    using Place = std::pair<std::string, std::string>;

    bool known_ = false;
    int mark_ = 0;
    Place place_;
    std::map<Place, int> unwritten_;
};

}  // namespace sorivane::events

/*
 * Write and load failures go to stderr and into one process-wide list, which taking empties. A set
 * of path and error pairs keeps repeated background write failures quiet until that path is
 * written.
 */
#include "platform/file_troubles.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "platform/paths.h"

namespace sorivane::platform {

namespace {

struct Troubles {
    std::vector<FileTrouble> unshown;
    // Background files whose failure was said, and with which error.
    std::set<std::pair<std::string, int>> said;
};

Troubles& State() {
    static Troubles troubles;
    return troubles;
}

}  // namespace

void ReportWriteFailure(const std::string& sjisPath, int error, Repeat repeat) {
    Troubles& troubles = State();
    // A pair already in the set ends the call here; a different errno for the same path still gets
    // through.
    if (repeat == Repeat::kUntilWritten && !troubles.said.insert({sjisPath, error}).second) return;
    std::fprintf(stderr, "sorivane: could not write %s: %s\n", NativePath(sjisPath).c_str(),
                 std::strerror(error));
    troubles.unshown.push_back(FileTrouble{sjisPath, error, false});
}

void ReportWritten(const std::string& sjisPath) {
    std::set<std::pair<std::string, int>>& said = State().said;
    // Pairs sort by path, then error: with 5 and 28 stored for this path, the loop starts at 5 and
    // erases both.
    for (auto entry = said.lower_bound({sjisPath, 0}); entry != said.end() && entry->first == sjisPath;) {
        entry = said.erase(entry);
    }
}

void ReportLoadFailure(const std::string& sjisPath, const char* why) {
    std::fprintf(stderr, "sorivane: could not load %s: %s\n", NativePath(sjisPath).c_str(), why);
    State().unshown.push_back(FileTrouble{sjisPath, 0, true});
}

// Only the list is emptied; said stays, so quiet failures remain quiet.
std::vector<FileTrouble> TakeFileTroubles() { return std::exchange(State().unshown, {}); }

void ForgetFileTroubles() { State() = Troubles{}; }

}  // namespace sorivane::platform

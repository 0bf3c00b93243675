// Entries of the player's scrambled files below the save folder
// (savedata\system.dat) set during
// a frame, written together when the frame ends: a script that changes many
// global variables in one frame rewrites the file once, and a kill loses at
// most the changes of the frame it hits. Entries whose file cannot be
// written are kept and go with the next write, which a new entry starts;
// the failure is reported once until the file is written again.
#pragma once

#include <map>
#include <string>

namespace sorivane::engine {

// What is waiting for one file: section -> key -> value (plain texts).
struct PendingFile {
    std::map<std::string, std::map<std::string, std::string>> sections;
    // An entry came since the last attempt: the next frame end writes.
    bool fresh = false;
};

// Called by whoever changes a value during a frame (SetGlobal).
void QueueScrambledEntry(const std::string& sjisPath, const std::string& section, const std::string& key,
                         const std::string& value);

enum class PendingAttempt {
    kFresh,  // frame end: only files with a new entry (a failing disk is not tried every frame)
    kAll,    // the player stops: one last try for everything kept
};
// Project::Frame calls it as the frame ends; the player's teardown with kAll.
void WritePendingEntries(PendingAttempt which = PendingAttempt::kFresh);

}  // namespace sorivane::engine

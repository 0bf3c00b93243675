// The game's scripts read and checked on a thread of their own, from the
// moment the player starts, while its window is being made; the loader
// takes them when it gets to the project (Load::StartUp).
#pragma once

#include <future>
#include <string>

#include "project/checked_scripts.h"

namespace sorivane::project {

class ScriptsReadAhead {
public:
    // Starts reading loadFolder's scripts (see ReadCheckedScripts).
    explicit ScriptsReadAhead(std::string loadFolder);
    // Waits for a reading nobody took: the thread never outlives the player.
    ~ScriptsReadAhead();
    ScriptsReadAhead(const ScriptsReadAhead&) = delete;
    ScriptsReadAhead& operator=(const ScriptsReadAhead&) = delete;

    // The scripts, once they are read; called once.
    CheckedScripts Take();

private:
    std::future<CheckedScripts> reading_;
};

}  // namespace sorivane::project

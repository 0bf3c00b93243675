/*
 * std::launch::async starts the reading on its own thread at construction; Take empties the
 * future, so the destructor waits only when nobody took it.
 */
#include "project/scripts_read_ahead.h"

#include <utility>

namespace sorivane::project {

ScriptsReadAhead::ScriptsReadAhead(std::string loadFolder)
    : reading_(std::async(std::launch::async,
                          [folder = std::move(loadFolder)] { return ReadCheckedScripts(folder); })) {}

ScriptsReadAhead::~ScriptsReadAhead() {
    if (reading_.valid()) reading_.wait();
}

CheckedScripts ScriptsReadAhead::Take() { return reading_.get(); }

}  // namespace sorivane::project

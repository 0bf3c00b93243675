// The whole check of a game folder, as sorivane-check runs it and as
// sorivane-build runs it on the folder it has just assembled.
#pragma once

#include <string>

#include "check/reading.h"
#include "check/report.h"

namespace sorivane::check {

// Reads the game in folder and runs every check into report. kNoGame when
// the folder holds no chapter/project.psf.
ReadOutcome CheckGame(const std::string& folder, Report* report);

}  // namespace sorivane::check

// Reads a game folder the way the player's loader does (outline, then each
// chapter's sequence files breadth-first from the one named like the
// chapter), but goes on past every problem and reports each with its line.
#pragma once

#include <string>

#include "check/game.h"
#include "check/report.h"

namespace sorivane::check {

enum class ReadOutcome { kRead, kNoGame };

// kNoGame when the folder holds no chapter/project.psf at all; every other
// problem is reported and reading goes on with what can be read.
ReadOutcome ReadGame(const std::string& folder, Game* game, Report* report);

// Reads the five packs into game->packs (names as the loader keeps them)
// and notes the sizes of the pictures.
void ReadPacks(Game* game, Report* report);

}  // namespace sorivane::check

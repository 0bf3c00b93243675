// Reading the scripts again while the game runs (the author mode's F5).
#pragma once

#include <memory>
#include <string>

#include "engine/project.h"

namespace sorivane::app {

class System;

// Reads project.psf and every sequence file again into a new chapter
// registry and puts the player back where it was: the same chapter and
// sequence, at the same event when the sequence still has it (else at its
// start), which is begun again. What the screen shows, the music, the
// variables, the buttons on screen and the open blocks are kept, matched
// to the new scripts by their places. Pictures and sounds are not read
// again. Empty when it worked; otherwise the reason ("file:line: what",
// UTF-8, as the loader's errors) and the game goes on with the scripts it
// had.
//
// The old registry is handed to *retired: its picture events own the
// surfaces the screen still shows, so the caller keeps it until the game
// ends.
std::string ReloadScripts(System& system, std::unique_ptr<engine::Project>* retired);

}  // namespace sorivane::app

// The life of the player process: start-up, the frame loop and teardown.
#pragma once

namespace sorivane::app {

// Runs the game beside the executable until the window is closed or the
// game asks to quit. Returns the process exit code: 0 after a normal end,
// -1 when the media layer cannot start or the project cannot be loaded
// (the reason is printed on standard error).
int PlayGame();

// The start-up alone: media layer, settings, System with the loaded project,
// Mouse, message font. 0 when the game is ready to run frames, else the exit
// code (-1), with everything started so far torn down again.
int StartPlayer();
// Releases everything StartPlayer made.
void StopPlayer();

// One iteration of the frame loop. False when the loop must end: the window
// was closed, the screen could not be cleared, or the game asked to quit.
bool RunFrame();

}  // namespace sorivane::app

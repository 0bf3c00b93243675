// The life of the player process: start-up, the frame loop and teardown.
#pragma once

namespace sorivane::app {

// Runs the game beside the executable until the window is closed or the
// game asks to quit. Returns the process exit code: 0 after a normal end,
// -1 when the media layer cannot start or the project cannot be loaded
// (the reason is printed on standard error).
int PlayGame();

// One iteration of the frame loop. False when the loop must end: the window
// was closed, the screen could not be cleared, or the game asked to quit.
bool RunFrame();

}  // namespace sorivane::app

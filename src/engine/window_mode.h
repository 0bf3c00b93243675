// Window or full screen, and the window's size, as the player chose them:
// applied to the media layer and kept in setting.ini.
#pragma once

namespace sorivane::engine {

// A window size not yet written: the size, and the frames it has stayed
// (a member of the state home).
struct PendingWindowSize {
    int width = 0;
    int height = 0;
    int frames = 0;
};

// Switches to a window (true) or full screen and writes WindowMode ("1" or
// "0"). The display event and the full-screen key call it.
void SwitchWindowMode(bool windowed);

// Start-up, before MediaInit: the window opens at the size the settings
// kept. After MediaInit: takes the size the window really opened at as the
// one saved, so a size that did not fit is not written back.
void RequestSavedWindowSize();
void TakeOpenedWindowSize();

// Once a frame: a window size that differs from the saved one and has
// stayed for a moment (a drag sends many sizes) is written to WindowWidth
// and WindowHeight. At teardown, with `now`, it is written at once.
void KeepWindowSize(bool now = false);

}  // namespace sorivane::engine

// Keeps a window or X connection lost under the player from ending the
// process inside Xlib. Xlib's own handlers print and exit on the first
// error, in the middle of a frame, with the engine's state half torn down;
// here the loss is only recorded, and ProcessMessages reports it so the
// frame loop ends and the player stops in order.
#pragma once

#include <SDL.h>

#include <atomic>

struct _XDisplay;  // Xlib's Display

namespace sorivane::media::detail {

struct X11Watch {
    _XDisplay* display = nullptr;
    unsigned long window = 0;  // the X window id under the SDL window
    bool installed = false;    // our handlers are in place
    // Null while the window and connection are fine, else what was lost;
    // written from inside Xlib's error handlers.
    std::atomic<const char*> loss{nullptr};
};

// Watches the window's X connection (nothing for other video drivers).
// Called when the window is made and again on every frame, since SDL may
// replace the X window behind it.
void WatchX11Window(SDL_Window* window);
// Waits for the X server to answer every request sent so far, so the errors
// they cause still reach the watch. Called after the window is destroyed
// and before SDL closes the connection with Xlib's own handler back.
void DrainX11Errors();
// Stops watching (MediaEnd, after SDL has closed the connection). What was
// lost is still told until the media state is reset.
void StopWatchingX11();

// Null while the window and connection are fine, else what was lost.
const char* X11Loss();
// Whether the connection itself broke: nothing can be sent to the server
// any more, and SDL's teardown would wait for its answers for ever.
bool X11ConnectionLost();

}  // namespace sorivane::media::detail

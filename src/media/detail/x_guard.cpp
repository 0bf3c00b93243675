#include "media/detail/x_guard.h"

// Before Xlib, whose macros (None among them) would rename our words.
#include "media/detail/media_state.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace sorivane::media::detail {

namespace {

X11Watch& Watch() { return Media().x11; }

constexpr const char* kWindowLost = "the window was destroyed by another program";
constexpr const char* kConnectionLost = "the connection to the X server was lost";

// Errors about our window mean it is gone; others (SDL probes that may
// fail) are no reason to stop. Xlib forbids Xlib calls in here.
int OnXError(Display*, XErrorEvent* error) {
    X11Watch& watch = Watch();
    if (error->resourceid == watch.window) {
        const char* none = nullptr;
        watch.loss.compare_exchange_strong(none, kWindowLost);
    }
    return 0;
}

// Called by Xlib instead of exiting; the connection answers nothing from
// here on, and the frame loop ends at its next ProcessMessages.
void OnXConnectionLost(Display*, void*) { Watch().loss.store(kConnectionLost); }

// Xlib's I/O error handler runs before the exit handler; the default one
// prints a line of its own and exits, so this one only records.
int OnXIOError(Display*) {
    Watch().loss.store(kConnectionLost);
    return 0;
}

}  // namespace

void WatchX11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    X11Watch& watch = Watch();
    // SDL may replace the X window under the same SDL window (to match the
    // renderer's visual), so the id is taken again on every call.
    watch.window = info.info.x11.window;
    if (watch.installed) return;
    watch.display = info.info.x11.display;
    watch.loss.store(nullptr);
    XSetErrorHandler(&OnXError);
    XSetIOErrorHandler(&OnXIOError);
    XSetIOErrorExitHandler(watch.display, &OnXConnectionLost, nullptr);
    watch.installed = true;
}

void DrainX11Errors() {
    X11Watch& watch = Watch();
    if (!watch.installed || watch.loss.load() == kConnectionLost) return;
    // SDL may have put its own handler back in the meantime.
    XSetErrorHandler(&OnXError);
    XSync(watch.display, False);
}

void StopWatchingX11() {
    X11Watch& watch = Watch();
    if (!watch.installed) return;
    // SDL put back the error handler it found when it closed the
    // connection; the I/O handler goes back to Xlib's.
    XSetIOErrorHandler(nullptr);
    watch.display = nullptr;
    watch.window = 0;
    watch.installed = false;
}

const char* X11Loss() { return Watch().loss.load(); }

bool X11ConnectionLost() { return Watch().loss.load() == kConnectionLost; }

}  // namespace sorivane::media::detail

// Mouse state read from window events, and synthetic events for tests.
#include <SDL.h>

#include "media/detail/mouse.h"
#include "media/detail/video.h"
#include "media/detail/window_scale.h"
#include "media/input.h"

namespace sorivane::media {

namespace {

// Translates one button, not a set of bits. The numbering differs from SDL's: kMouseRight is 2,
// which SDL would take for the middle button. Other values, combinations included, count as left.
Uint8 SdlButton(int button) {
    switch (button) {
        case kMouseRight: return SDL_BUTTON_RIGHT;
        case kMouseMiddle: return SDL_BUTTON_MIDDLE;
        default: return SDL_BUTTON_LEFT;
    }
}

// Queues a synthetic event behind whatever the system has already
// reported, so the two arrive in the order they happened.
void Push(SDL_Event& event) {
    SDL_PumpEvents();
    SDL_PushEvent(&event);
}

Uint32 WindowId() {
    SDL_Window* window = detail::VideoState().window;
    return window ? SDL_GetWindowID(window) : 0;
}

}  // namespace

void GetMousePosition(int* x, int* y) {
    // Works on local copies, since the mapping needs both coordinates even when the caller passes
    // null for one.
    int px = detail::Mouse().clicks.X();
    int py = detail::Mouse().clicks.Y();
    // A resized window shows the picture scaled; full screen is mapped by
    // the engine from the desktop's size.
    if (detail::VideoState().options.windowed) {
        int windowW = 0;
        int windowH = 0;
        detail::CurrentWindowSize(&windowW, &windowH);
        detail::WindowToPicture(windowW, windowH, &px, &py);
    }
    if (x) *x = px;
    if (y) *y = py;
}

int GetMouseButtons() { return detail::Mouse().clicks.Buttons(); }

int GetMouseWheel(bool reset) {
    const int wheel = detail::Mouse().wheel;
    // With three notches counted, reading without reset gives 3 each time; reading with reset
    // gives 3 and then 0 until the wheel turns again.
    if (reset) detail::Mouse().wheel = 0;
    return wheel;
}

void PushMouseMotion(int x, int y) {
    if (!detail::Started()) return;
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.timestamp = SDL_GetTicks();
    event.motion.windowID = WindowId();
    event.motion.x = x;
    event.motion.y = y;
    // Motion is relative to the last pushed position, so the differences must be taken before that
    // position is replaced. From (100, 50) to (130, 40) gives 30 and -10.
    event.motion.xrel = x - detail::Mouse().pushedX;
    event.motion.yrel = y - detail::Mouse().pushedY;
    detail::Mouse().pushedX = x;
    detail::Mouse().pushedY = y;
    Push(event);
}

void PushMouseButton(int button, bool down) {
    if (!detail::Started()) return;
    SDL_Event event{};
    event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.timestamp = SDL_GetTicks();
    event.button.windowID = WindowId();
    event.button.button = SdlButton(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // The click lands where PushMouseMotion last put the pointer, not where a real mouse is, so
    // push the motion first.
    event.button.x = detail::Mouse().pushedX;
    event.button.y = detail::Mouse().pushedY;
    Push(event);
}

void PushMouseWheel(int notches) {
    if (!detail::Started()) return;
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.timestamp = SDL_GetTicks();
    event.wheel.windowID = WindowId();
    // SDL carries the notches both as a whole number and as a float; both are set so that they
    // agree whichever is read. With the normal direction, positive means away from the user.
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(event);
}

void PushQuit() {
    if (!detail::Started()) return;
    SDL_Event event{};
    // Only queues the request; nothing is shut down in this call.
    event.quit.type = SDL_QUIT;
    event.quit.timestamp = SDL_GetTicks();
    Push(event);
}

}  // namespace sorivane::media

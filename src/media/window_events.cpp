// Window and input events, handled once per frame.
#include <SDL.h>

#include <cstdint>

#include "media/detail/author_keys.h"
#include "media/detail/frame_print.h"
#include "media/detail/mouse.h"
#include "media/detail/picture_pixels.h"
#include "media/detail/pictures.h"
#include "media/detail/video.h"
#include "media/detail/x_guard.h"
#include "media/input.h"
#include "media/screen.h"

namespace sorivane::media {

namespace {

int ButtonBit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return kMouseLeft;
        case SDL_BUTTON_RIGHT: return kMouseRight;
        case SDL_BUTTON_MIDDLE: return kMouseMiddle;
        default: return 0;
    }
}

void HandleEvent(const SDL_Event& event) {
    detail::NoteAuthorKey(event);
    detail::MouseState& mouse = detail::Mouse();
    switch (event.type) {
        case SDL_QUIT:
            mouse.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) mouse.quit = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) detail::ReselectTarget();
            // Whatever the window shows must be shown again.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED) {
                detail::ForcePresent();
            }
            break;
        case SDL_MOUSEMOTION:
            mouse.clicks.Move(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            mouse.clicks.Press(ButtonBit(event.button.button), event.button.x, event.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            mouse.clicks.Release(ButtonBit(event.button.button), event.button.x, event.button.y);
            break;
        case SDL_MOUSEWHEEL:
            mouse.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                           : event.wheel.y;
            break;
        case SDL_RENDER_TARGETS_RESET:
            detail::ForcePresent();
            // Render-target contents are gone; the engine paints them again.
            detail::RunRestoreCallback();
            break;
        case SDL_RENDER_DEVICE_RESET:
            detail::RecreateLostTextures();
            detail::RunRestoreCallback();
            break;
        default:
            break;
    }
}

// The frames of a skip come far faster than 60 a second, and asking the X
// server for events each time costs more than the frames themselves. Once
// a millisecond is still at once for a click that ends the skip; events
// already queued (and those a test pushes) are handled every frame.
void PollWindowSystem() {
    constexpr std::uint64_t kPollsPerSecond = 1000;
    detail::Video& video = detail::VideoState();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (video.lastWindowPoll != 0 && now - video.lastWindowPoll < SDL_GetPerformanceFrequency() / kPollsPerSecond) {
        return;
    }
    SDL_PumpEvents();
    video.lastWindowPoll = now;
}

}  // namespace

int ProcessMessages() {
    if (!detail::Started()) return detail::Mouse().quit ? 1 : 0;
    // Drawing still queued must reach its target before a window event can
    // change what the renderer draws to.
    SDL_RenderFlush(detail::VideoState().renderer);
    // A lost connection has no events to give any more.
    if (detail::X11Loss() == nullptr) {
        detail::WatchX11Window(detail::VideoState().window);
        PollWindowSystem();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) HandleEvent(event);
    }
    if (detail::X11Loss() != nullptr) detail::Mouse().quit = true;
    // What this frame shows of the clicks that arrived since the last one.
    detail::Mouse().clicks.NextFrame();
    // Once a frame: pictures decoded ahead get their textures here, and
    // pixels no longer used go under the budget.
    detail::NextPictureFrame();
    return detail::Mouse().quit ? 1 : 0;
}

}  // namespace sorivane::media

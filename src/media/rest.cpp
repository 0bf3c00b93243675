// Sleeping through frames in which nothing can change until input arrives.
#include <SDL.h>

#include "media/detail/async_decoder.h"
#include "media/detail/video.h"
#include "media/detail/x_guard.h"
#include "media/notice.h"
#include "media/screen.h"

namespace sorivane::media {

namespace {

// Even with nothing to wake it, the loop looks around once a second: a
// safety net that costs one frame's work a second.
constexpr int kLongestRestMs = 1000;
// With a game pad plugged in SDL can only poll for its events; a frame's
// length between polls keeps its buttons as quick as in a running frame.
constexpr Uint32 kPadPollMs = 16;

bool SomethingQueued() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

bool RestUntilInput() {
    detail::Video& video = detail::VideoState();
    // Unpaced loops (tests, benchmarks) never sleep; a notice still counts
    // down its frames, and pictures still decoding change the screen when
    // they arrive.
    if (!detail::Started() || !video.pacer.Enabled() || NoticeShowing() || detail::X11Loss() != nullptr ||
        detail::Decoder().Unfinished() != 0) {
        return false;
    }
    ++video.rests;
    if (SDL_NumJoysticks() > 0) {
        for (Uint32 slept = 0; slept < kLongestRestMs && !SomethingQueued(); slept += kPadPollMs) {
            SDL_Delay(kPadPollMs);
        }
    } else {
        // Blocks on the window system's connection: input, a window event
        // or an event another thread pushes ends it at once. The event stays
        // queued for the next frame.
        SDL_WaitEventTimeout(nullptr, kLongestRestMs);
    }
    // The frame that follows runs at once and starts a new rhythm.
    video.pacer.StartAfresh();
    return true;
}

long long Rests() { return detail::VideoState().rests; }

}  // namespace sorivane::media

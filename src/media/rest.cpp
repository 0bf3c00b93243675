// Sleeping through frames in which nothing can change until input arrives
// or a number of frames has passed.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "media/detail/async_decoder.h"
#include "media/detail/mouse.h"
#include "media/detail/video.h"
#include "media/detail/x_guard.h"
#include "media/notice.h"
#include "media/screen.h"

namespace sorivane::media {

namespace {

// Even with nothing to wake it, the loop looks around every few seconds: a
// safety net that costs one frame's work each time. Window events, input,
// events other threads push and game pads plugged in (SDL looks for those
// every three seconds itself) all end a rest at once.
constexpr std::uint64_t kLongestRestMs = 5000;
// With a game pad plugged in SDL can only poll for its events; a frame's
// length between polls keeps its buttons as quick as in a running frame.
constexpr std::uint64_t kPadPollMs = 16;

// Read by tests from the thread that wakes the loop.
std::atomic<long long> restsSoFar{0};

bool SomethingQueued() {
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// Sleeps until something is queued or the deadline (performance-counter
// ticks) has come; true when something is queued.
bool SleepUntilEvent(std::uint64_t deadline) {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    for (;;) {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (now >= deadline) return false;
        // Rounded up: waking a little late is better than waking to sleep again.
        const std::uint64_t ms = ((deadline - now) * 1000 + frequency - 1) / frequency;
        if (SDL_NumJoysticks() > 0) {
            SDL_Delay(static_cast<Uint32>(std::min(ms, kPadPollMs)));
            if (SomethingQueued()) return true;
        } else if (SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 1) {
            // Blocks on the window system's connection: input, a window event
            // or an event another thread pushes ends it at once. The event
            // stays queued for the next frame.
            return true;
        }
    }
}

}  // namespace

int RestUntilInput(int frames) {
    detail::Video& video = detail::VideoState();
    // Unpaced loops (tests, benchmarks) never sleep; a notice still counts
    // down its frames, and pictures still decoding change the screen when
    // they arrive.
    if (frames <= 0 || !detail::Started() || !video.pacer.Enabled() || NoticeShowing() ||
        detail::X11Loss() != nullptr || detail::Decoder().Unfinished() != 0) {
        return 0;
    }
    // Input that came while the frame ran is the next frame's, as always,
    // and so is a press or move that came with others and waits its turn.
    if (SomethingQueued() || detail::Mouse().clicks.Waiting()) return 0;
    restsSoFar.fetch_add(1, std::memory_order_relaxed);
    // The rest begins where the next frame would: the frame just shown has
    // had its time.
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t period = std::max<std::uint64_t>(frequency / static_cast<std::uint64_t>(video.pacer.Rate()), 1);
    const std::uint64_t longest = frequency * kLongestRestMs / 1000;
    const std::uint64_t span = static_cast<std::uint64_t>(frames) >= longest / period
                                   ? longest
                                   : period * static_cast<std::uint64_t>(frames);
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const bool input = SleepUntilEvent(start + span);
    // Input arriving during the k-th slept frame is seen by the frame after
    // it, as it would have been had the loop run: k frames have passed.
    const std::uint64_t passed =
        input ? (SDL_GetPerformanceCounter() - start) / period + 1 : span / period;
    // The frame that follows runs at once and starts a new rhythm.
    video.pacer.StartAfresh();
    return static_cast<int>(std::min<std::uint64_t>(passed, static_cast<std::uint64_t>(frames)));
}

long long Rests() { return restsSoFar.load(std::memory_order_relaxed); }

}  // namespace sorivane::media

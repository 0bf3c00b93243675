#include "media/detail/frame_pacer.h"

#include <SDL.h>

#include <thread>

namespace sorivane::media::detail {

void FramePacer::SetRate(int framesPerSecond) {
    rate_ = framesPerSecond > 0 ? framesPerSecond : 60;
    nextFrame_ = 0;
}

void FramePacer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    nextFrame_ = 0;
}

void FramePacer::Reset() {
    enabled_ = true;
    rate_ = 60;
    nextFrame_ = 0;
}

void FramePacer::WaitForNextFrame() {
    if (!enabled_) return;
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t period = frequency / static_cast<std::uint64_t>(rate_);
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0) {
        nextFrame_ = now + period;
    } else {
        nextFrame_ += period;
        // After a stall (a long load, a dragged window) start a fresh rhythm
        // instead of racing through the missed frames.
        if (now > nextFrame_ + period) nextFrame_ = now + period;
    }
    const std::uint64_t spinTicks = frequency / 1000;  // the last millisecond
    while (now + spinTicks < nextFrame_) {
        const std::uint64_t sleepMs = (nextFrame_ - now - spinTicks) * 1000 / frequency;
        if (sleepMs == 0) break;
        SDL_Delay(static_cast<Uint32>(sleepMs));
        now = SDL_GetPerformanceCounter();
    }
    while (now < nextFrame_) {
        std::this_thread::yield();
        now = SDL_GetPerformanceCounter();
    }
}

}  // namespace sorivane::media::detail

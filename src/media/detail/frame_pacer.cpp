#include "media/detail/frame_pacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace sorivane::media::detail {

namespace {
// Presents that return this much early, this many times in a row, mean the
// vsync is not really there (some drivers and compositors ignore it).
constexpr int kEarlyFramesBeforeTimer = 30;

std::uint64_t CounterNow() { return SDL_GetPerformanceCounter(); }
std::uint64_t CounterFrequency() { return SDL_GetPerformanceFrequency(); }

// One precise sleep to the deadline: the kernel wakes us within a tenth of
// a millisecond, and nothing spins.
void SleepUntilCounter(std::uint64_t deadline) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now >= deadline) return;
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const auto nanoseconds = static_cast<std::int64_t>((deadline - now) * 1'000'000'000ull / frequency);
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

}  // namespace

const PacerClock& PerformanceClock() {
    static const PacerClock clock{&CounterNow, &CounterFrequency, &SleepUntilCounter};
    return clock;
}

void FramePacer::Configure(int framesPerSecond, int displayRate) {
    rate_ = framesPerSecond > 0 ? framesPerSecond : 60;
    vsyncLeads_ = displayRate > 0 && std::abs(displayRate - rate_) <= 1;
    earlyFrames_ = 0;
    StartAfresh();
}

void FramePacer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    StartAfresh();
}

void FramePacer::StartAfresh() {
    lastFrame_ = 0;
    nextFrame_ = 0;
    frameBegan_ = clock_->now();
}

void FramePacer::WaitForNextFrame(bool presented) {
    if (!enabled_) return;
    const std::uint64_t frequency = clock_->frequency();
    const std::uint64_t period = frequency / static_cast<std::uint64_t>(rate_);
    const std::uint64_t now = clock_->now();
    if (vsyncLeads_ && !presented) {
        // Nothing waited for the display: keep its rhythm by the clock.
        if (lastFrame_ == 0 || now > lastFrame_ + 2 * period) lastFrame_ = now;
        WaitUntil(lastFrame_ + period);
        lastFrame_ += period;
        frameBegan_ = lastFrame_;
        return;
    }
    if (vsyncLeads_) {
        const bool early = lastFrame_ != 0 && now - lastFrame_ < period * 3 / 4;
        if (!early) {
            earlyFrames_ = 0;
            lastFrame_ = now;
            frameBegan_ = now;
            return;
        }
        if (++earlyFrames_ >= kEarlyFramesBeforeTimer) vsyncLeads_ = false;
        WaitUntil(lastFrame_ + period);
        lastFrame_ = clock_->now();
        frameBegan_ = lastFrame_;
        return;
    }
    if (nextFrame_ == 0) {
        // A new rhythm counts from the frame's own beginning, as every
        // later period does: a frame that ran long (the first one, which
        // maps the window; the one after a rest) is not followed by a
        // whole period more, and one that ran past its period is followed
        // at once.
        nextFrame_ = std::max(frameBegan_ + period, now);
    } else {
        nextFrame_ += period;
        // After a stall (a long load, a dragged window) start a fresh rhythm
        // instead of racing through the missed frames.
        if (now > nextFrame_ + period) nextFrame_ = now + period;
    }
    WaitUntil(nextFrame_);
    lastFrame_ = clock_->now();
    frameBegan_ = lastFrame_;
}

void FramePacer::WaitUntil(std::uint64_t deadline) {
    if (clock_->now() < deadline) clock_->sleepUntil(deadline);
}

}  // namespace sorivane::media::detail

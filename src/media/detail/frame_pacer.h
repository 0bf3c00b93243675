// Holds the frame loop to a fixed rate. Game timing counts frames, so the
// clock must not follow just any display: a 144 Hz monitor with vsync alone
// would run every fade and wait more than twice too fast.
//
// When the renderer waits for vsync on a display of the game's own rate,
// the display leads (a second clock beside it would beat against it and now
// and then hold a frame for two refreshes); a timer takes over if the
// presents turn out not to wait after all. Otherwise the timer leads.
#pragma once

#include <cstdint>

namespace sorivane::media::detail {

// Where the pacer reads the time and sleeps: the performance counter by
// default; tests give their own, so that rhythms are checked without
// waiting on a busy machine's timer.
struct PacerClock {
    std::uint64_t (*now)();
    std::uint64_t (*frequency)();
    void (*sleepUntil)(std::uint64_t deadline);
};

const PacerClock& PerformanceClock();

class FramePacer {
public:
    FramePacer() : clock_(&PerformanceClock()) {}
    explicit FramePacer(const PacerClock& clock) : clock_(&clock) {}
    // displayRate: the refresh rate of the display when presents wait for
    // its vsync, 0 when they do not. MediaInit calls it once the window is
    // made: the first frame's time counts from there.
    void Configure(int framesPerSecond, int displayRate);
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    // Frames per second.
    int Rate() const { return rate_; }
    // Called at the end of each frame, after presenting it or deciding not
    // to (an unchanged frame): sleeps until the next frame is due, without
    // spinning, so an idle game costs next to nothing here.
    void WaitForNextFrame(bool presented);
    // After the loop slept through frames it did not need: the next frame
    // starts now, and a new rhythm with it, instead of catching up.
    void StartAfresh();

private:
    void WaitUntil(std::uint64_t deadline);

    const PacerClock* clock_;
    bool enabled_ = true;
    int rate_ = 60;
    bool vsyncLeads_ = false;
    int earlyFrames_ = 0;           // presents in a row that did not wait
    std::uint64_t lastFrame_ = 0;   // counter ticks
    std::uint64_t nextFrame_ = 0;   // timer deadline; 0 = start a new rhythm
    std::uint64_t frameBegan_ = 0;  // when the frame now running began
};

}  // namespace sorivane::media::detail

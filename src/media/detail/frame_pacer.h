// Holds the frame loop to a fixed rate. Game timing counts frames, so the
// clock must not follow the display: a 144 Hz monitor with vsync alone would
// run every fade and wait more than twice too fast.
#pragma once

#include <cstdint>

namespace sorivane::media::detail {

class FramePacer {
public:
    void SetRate(int framesPerSecond);
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    // Sleeps until the next frame is due. Most of the wait is a plain sleep;
    // only the last fraction of a millisecond is spent yielding, so an idle
    // game costs a few percent of a core.
    void WaitForNextFrame();
    void Reset();

private:
    bool enabled_ = true;
    int rate_ = 60;
    std::uint64_t nextFrame_ = 0;  // performance-counter ticks; 0 = not started
};

}  // namespace sorivane::media::detail

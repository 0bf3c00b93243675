// Whether the frame just run was quiet: every event that ran in it only
// waits, for the player or for a number of frames, so every later frame
// would do exactly the same until input arrives or those frames have
// passed. The frame loop then sleeps through those frames instead of
// running them. No event can tell: one that counts frames is told how many
// the loop slept through and counts them all the same, so a wait of N
// frames still ends on its N-th frame.
//
// An event says so from its Run, each frame it holds (the default is that
// it needs every frame: a move moves, a fade fades).
#pragma once

#include <limits>
#include <vector>

namespace sorivane::engine {

// An event that, for a while, only counts its frames.
class FrameCounter {
public:
    // The frame loop, right after it slept through frames the event said it
    // would only count: counts them as if it had run in each.
    virtual void CountSleptFrames(int frames) = 0;

protected:
    ~FrameCounter() = default;
};

// Only input can end the quiet.
constexpr int kUntilInput = std::numeric_limits<int>::max();

// The runner's tally of the frame: events run and events that said they
// only wait. Lives in the state home.
struct QuietTally {
    int eventsRun = 0;
    int eventsQuiet = 0;
    // The fewest frames an event said it would only count.
    int quietFrames = kUntilInput;
    // Those events: the frame's own, told of the frames slept right after it
    // (events live as long as the game, and nothing runs between).
    std::vector<FrameCounter*> counters;
    bool moved = false;  // the sequence went on to another event
    bool skipStopped = false;  // a shown message the skip may not pass waits for the player
};

// The runner, at the start of a frame.
void StartQuietTally();
// Whatever replaces the game's events between frames (the author's reload):
// what the frame just run said of the next frames was the old events' word,
// so the loop sleeps through none before the new ones have run.
void ForgetQuietFrame();
// Whatever runs an event (the runner, an import, a button, a loaded game's
// loading screen), before the event's Run: every Run of the frame must say
// it only waits for the frame to be quiet.
void CountEventRun();
// The sequence, or an import's inner sequence, went on to another event.
void CountMove();
// An event's Run: this frame it only waits for input (a fully shown
// message, a wait without end), and so will the next ones until input.
void StayQuiet();
// An event's Run: the next `frames` frames it will only count, and in the
// one after them it acts (a wait of a number of frames). The counter is
// told how many of them the loop slept through. Nothing for 0 frames: the
// next frame acts, so this one is not quiet.
void StayQuietFor(int frames, FrameCounter& counter);
// A message's Run: it is all shown and waits for a click although the skip
// runs (it was not read before), so the skip goes no further this frame.
void StopTheSkip();
// The frame loop, after the engine frame: true when the skip stopped at a
// message in it. The frames the skip would run hidden before the next
// present could pass nothing, so the loop presents instead of running them.
bool SkipStoppedThisFrame();
// The frame loop, after the engine frame: how many frames after this one
// may be slept through — 0 unless at least one event ran, all of them said
// they only wait and nothing outside them counts frames either (skip, a
// button held, a new window size settling, a file write retried or a
// setting still being written);
// kUntilInput when no event counts frames.
int QuietFramesAhead();
// The frame loop, after it slept through `frames` of those frames: the
// events that count are told.
void PassSleptFrames(int frames);

}  // namespace sorivane::engine

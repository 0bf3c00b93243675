// Whether the frame just run was quiet: every event that ran in it only
// waits for the player, so every later frame would do exactly the same
// until input arrives. The frame loop then sleeps until input instead of
// running those frames; no event can tell, since none of them counts
// frames or moves anything meanwhile.
//
// An event says so from its Run, each frame it holds (the default is that
// it needs every frame: a wait counts, a move moves, a fade fades).
#pragma once

namespace sorivane::engine {

// The runner's tally of the frame: events run and events that said they
// only wait. Lives in the state home.
struct QuietTally {
    int eventsRun = 0;
    int eventsQuiet = 0;
    bool moved = false;  // the sequence went on to another event
    bool skipStopped = false;  // a shown message the skip may not pass waits for the player
};

// The runner, at the start of a frame and before each event's Run.
void StartQuietTally();
void CountEventRun();
void CountMove();
// An event's Run: this frame it only waits for input (a fully shown
// message, a wait without end), and so will the next ones until input.
void StayQuiet();
// A message's Run: it is all shown and waits for a click although the skip
// runs (it was not read before), so the skip goes no further this frame.
void StopTheSkip();
// The frame loop, after the engine frame: true when the skip stopped at a
// message in it. The frames the skip would run hidden before the next
// present could pass nothing, so the loop presents instead of running them.
bool SkipStoppedThisFrame();
// The frame loop, after the engine frame: true when at least one event
// ran, all of them said they only wait, and nothing outside them counts
// frames either (skip, auto-advance, a button held, a file write retried).
bool FrameWasQuiet();

}  // namespace sorivane::engine

#include "engine/quiet_frame.h"

#include <algorithm>

#include "engine/controls.h"
#include "engine/engine_state.h"
#include "engine/mouse.h"

namespace sorivane::engine {

namespace {

void ClearTally(QuietTally& tally) {
    // The list keeps its room: a quiet frame costs no allocation.
    tally.counters.clear();
    tally.eventsRun = 0;
    tally.eventsQuiet = 0;
    tally.quietFrames = kUntilInput;
    tally.moved = false;
    tally.skipStopped = false;
}

}  // namespace

void StartQuietTally() { ClearTally(State().quietTally); }

// No event has run since: nothing is quiet, and no event is told of frames.
void ForgetQuietFrame() { ClearTally(State().quietTally); }

void CountEventRun() { ++State().quietTally.eventsRun; }

void CountMove() { State().quietTally.moved = true; }

void StayQuiet() { ++State().quietTally.eventsQuiet; }

void StayQuietFor(int frames, FrameCounter& counter) {
    if (frames <= 0) return;
    QuietTally& tally = State().quietTally;
    ++tally.eventsQuiet;
    tally.quietFrames = std::min(tally.quietFrames, frames);
    // One shared event may run twice in a frame (the message, for two
    // handles); it is told of the frames slept once.
    if (std::find(tally.counters.begin(), tally.counters.end(), &counter) == tally.counters.end()) {
        tally.counters.push_back(&counter);
    }
}

void StopTheSkip() { State().quietTally.skipStopped = true; }

bool SkipStoppedThisFrame() { return State().quietTally.skipStopped && !State().quietTally.moved; }

int QuietFramesAhead() {
    const EngineState& state = State();
    const QuietTally& tally = state.quietTally;
    if (tally.moved || tally.eventsRun == 0 || tally.eventsQuiet != tally.eventsRun) return 0;
    if (Skipping() || state.QuitRequested) return 0;
    // A held button counts its frames.
    if (const Mouse* mouse = Mouse::Instance()) {
        if (mouse->leftCount != 0 || mouse->rightCount != 0 || mouse->middleCount != 0 || mouse->wheel != 0) {
            return 0;
        }
    }
    // A new window size is written once it has stood for some frames, and
    // entries that could not be written are tried again each frame.
    if (state.pendingWindowSize.width != 0 || !state.pendingWrites.empty()) return 0;
    // A setting still being written may fail, and its notice must show.
    if (state.settingWrites && state.settingWrites->Busy()) return 0;
    return tally.quietFrames;
}

void PassSleptFrames(int frames) {
    if (frames <= 0) return;
    EngineState& state = State();
    state.FramesSlept += static_cast<std::uint64_t>(frames);
    QuietTally& tally = state.quietTally;
    for (FrameCounter* counter : tally.counters) counter->CountSleptFrames(frames);
    // Told once: a second call before the next frame finds no one.
    tally.counters.clear();
}

}  // namespace sorivane::engine

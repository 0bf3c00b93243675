#include "engine/quiet_frame.h"

#include "engine/controls.h"
#include "engine/engine_state.h"
#include "engine/mouse.h"

namespace sorivane::engine {

void StartQuietTally() { State().quietTally = QuietTally{}; }

void CountEventRun() { ++State().quietTally.eventsRun; }

void CountMove() { State().quietTally.moved = true; }

void StayQuiet() { ++State().quietTally.eventsQuiet; }

void StopTheSkip() { State().quietTally.skipStopped = true; }

bool SkipStoppedThisFrame() { return State().quietTally.skipStopped && !State().quietTally.moved; }

bool FrameWasQuiet() {
    const EngineState& state = State();
    const QuietTally& tally = state.quietTally;
    if (tally.moved || tally.eventsRun == 0 || tally.eventsQuiet != tally.eventsRun) return false;
    // Auto-advance counts the frames a message stands; a held button counts
    // its frames too.
    if (Skipping() || state.autoAdvance.on || state.QuitRequested) return false;
    if (const Mouse* mouse = Mouse::Instance()) {
        if (mouse->leftCount != 0 || mouse->rightCount != 0 || mouse->middleCount != 0 || mouse->wheel != 0) {
            return false;
        }
    }
    // Entries that could not be written are tried again each frame.
    return state.pendingWrites.empty();
}

}  // namespace sorivane::engine

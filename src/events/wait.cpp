/*
 * Begin loads the frame count, Run spends one frame of it per call, and CountSleptFrames takes off
 * the frames slept through after StayQuietFor. Without a WaitTime, the sequence's resident list
 * decides instead of the count.
 */
#include "events/wait.h"

#include "engine/quiet_frame.h"
#include "engine/sequence.h"

namespace sorivane::events {

namespace {
const std::string kWaitTime = "WaitTime";
const std::string kForever = "INFINITY";
}  // namespace

void Wait::Begin(bool restoring) {
    Event::Begin(restoring);
    remaining_ = 0;
    // A missing or endless time leaves 0 here; Run tests the parameter again to tell them apart.
    if (HasParam(kWaitTime) && !ParamIs(kWaitTime, kForever)) remaining_ = GetNumber(kWaitTime);
}

void Wait::CountSleptFrames(int frames) { remaining_ = frames < remaining_ ? remaining_ - frames : 0; }

engine::InputReport Wait::HandleInput(engine::IEvent** taken, engine::Project&, engine::SequenceSet&,
                                      engine::Sequence&) {
    if (taken != nullptr && Params().empty()) *taken = this;
    return engine::kNoInput;
}

engine::ActionCode Wait::Run(engine::Project&, engine::SequenceSet&, engine::Sequence& sequence) {
    if (HasParam(kWaitTime)) {
        if (ParamIs(kWaitTime, kForever)) {
            engine::StayQuiet();
            return engine::kStopResidents;
        }
        if (remaining_ > 0) {
            // A wait of 2 stops two calls, leaving 1 and then 0; the third returns kNext.
            remaining_ -= 1;
            // The frames still to wait only count; the one after them goes on.
            engine::StayQuietFor(remaining_, *this);
            return engine::kStopResidents;
        }
        return engine::kNext;
    }
    // Without a time: wait while anything but buttons runs resident.
    auto it = sequence.resident.begin();
    while (it != sequence.resident.end() && (*it)->Kind() == engine::kind::kButton) ++it;
    // This wait may itself be in the list, and must not wait for itself.
    if (it == sequence.resident.end() || *it == this) return engine::kNext;
    while (it != sequence.resident.end() && ((*it)->Kind() & engine::kind::kButton) != 0) ++it;
    // Kinds that merely include the button bit were passed over too.
    return it == sequence.resident.end() ? engine::kNext : engine::kStopResidents;
}

}  // namespace sorivane::events

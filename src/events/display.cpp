/*
 * Applies the window mode named by the record and returns kNext from the same Run call, whether or
 * not the value was one it knows.
 */
#include "events/display.h"

#include "engine/window_mode.h"

namespace sorivane::events {

void Display::Begin(bool restoring) {
    Event::Begin(restoring);
    SetResident(true);
}

engine::ActionCode Display::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    if (ParamIs("WindowMode", "TRUE")) {
        engine::SwitchWindowMode(true);
    } else if (ParamIs("WindowMode", "FALSE")) {
        engine::SwitchWindowMode(false);
    }
    return engine::kNext;
}

}  // namespace sorivane::events

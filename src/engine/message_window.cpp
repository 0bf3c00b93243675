/*
 * Gives access to the one message window held in the engine state.
 */
#include "engine/message_window.h"

#include "engine/engine_state.h"

namespace sorivane::engine {

MessageWindowState& MessageWindow() { return State().messageWindow; }

}  // namespace sorivane::engine

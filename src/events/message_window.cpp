/*
 * Keeps one message window state, built on first use; a reset assigns over it, so references stay
 * valid.
 */
#include "events/message_window.h"

namespace sorivane::events {

namespace {
MessageWindowState& Instance() {
    static MessageWindowState state;
    return state;
}
}  // namespace

MessageWindowState& MessageWindow() { return Instance(); }

void ResetMessageWindow() { Instance() = MessageWindowState{}; }

}  // namespace sorivane::events

// What the keyboard and pads add to the mouse, as the engine sees it: skip
// while a key is held, messages that advance by themselves, full screen at
// a key, and the window's size kept in setting.ini. The clicks, wheel turns
// and focus moves of the keys reach the events as mouse input.
#pragma once

#include "media/controls.h"

namespace sorivane::engine {

class Mouse;

struct AutoAdvance {
    bool on = false;
    // Frames the current message has stood fully shown.
    int shownFrames = 0;
};

// Whether read messages are passed this frame: auto-skip is on, or the skip
// key is held. The runner, the message and the frame loop ask this.
bool Skipping();

// Frames a fully shown message of that many characters waits before
// auto-advance moves on: the base wait plus the per-character wait of the
// settings (never less than one frame).
int AutoAdvanceDelay(int characters);

// The frame loop calls this once a frame, after Mouse::Update and before
// the events run. The skip key's state is taken over; the auto-advance key
// switches auto-advance, and any other key, pad button or mouse click
// switches it off; the full-screen key switches window and full screen and
// saves the choice as the display option does. The window title says
// whether auto-advance is on.
void ApplyControls(const media::ControlInput& input, const Mouse& mouse);

}  // namespace sorivane::engine

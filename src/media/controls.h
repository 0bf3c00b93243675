// The keyboard and game pads, beyond the mouse they stand in for.
//
// Keys and pad buttons that act as the mouse (Enter and A as a left click,
// Escape and B as a right click, Page Up/Down as the wheel) reach the engine
// as mouse input through input.h, at the pointer. What has no mouse form is
// collected here between two frames and taken once a frame by the frame loop.
#pragma once

namespace sorivane::media {

struct ControlInput {
    // Steps of the focus over the buttons shown: positive forward (Tab,
    // Right, pad down), negative backward (Shift+Tab, Left, pad up).
    int focusSteps = 0;
    // Ctrl or a pad's right shoulder is held now: read messages are skipped.
    bool skipHeld = false;
    // Times the auto-advance key (A, pad Y) went down.
    int autoAdvanceToggles = 0;
    // Any other key or pad button went down (auto-advance stops).
    bool otherPress = false;
    // Times Alt+Enter or F11 went down.
    int fullScreenToggles = 0;
};

// What arrived since the previous call; ProcessMessages gathers it. Called
// by the frame loop once a frame, after ProcessMessages.
ControlInput TakeControlInput();

// Puts the pointer on a point of the 800x600 picture, as if the mouse had
// moved there: the next frame shows it there. The frame loop calls it to
// move the focus onto a button.
void MovePointerTo(int x, int y);

// Synthetic input for tests: a key (an SDL key code) or a pad button (an
// SDL game controller button) pushed as real window events.
void PushKey(int keyCode, bool down, bool shift = false, bool alt = false);

}  // namespace sorivane::media

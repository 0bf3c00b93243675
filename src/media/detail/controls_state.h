// The keyboard and pads between two frames: what the window events brought
// that the frame loop takes (controls.h), the keys and shoulders held, and
// the pads that are plugged in.
#pragma once

#include <SDL.h>

#include <map>

#include "media/controls.h"

namespace sorivane::media::detail {

struct Pad {
    SDL_GameController* controller = nullptr;
    bool skipHeld = false;
    int stickX = 0;  // -1, 0, 1 (StickPosition)
    int stickY = 0;
};

struct ControlsState {
    ControlInput arrived;       // gathered since the frame loop last took it
    int skipKeysHeld = 0;       // bit 1 left Ctrl, bit 2 right Ctrl
    std::map<SDL_JoystickID, Pad> pads;
    bool screenshotWanted = false;
};

ControlsState& Controls();

// Opens the pads already plugged in and listens for more; MediaInit calls it.
void StartControls();
// Closes the pads and their subsystem; MediaEnd calls it, and then
// forgets everything held with the rest of the media state.
void StopControls();

// Handles one window event if it is a key or a pad's; false for any other
// event. A focus move ends what one frame takes in (*endsFrame true): the
// keys after it, Enter above all, must act where the focus put the pointer.
bool HandleControlEvent(const SDL_Event& event, bool* endsFrame);

}  // namespace sorivane::media::detail

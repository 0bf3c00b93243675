// What each key and pad button does for the player. Pure tables, so that
// the mapping is tested apart from the event handling around it.
#pragma once

#include <SDL.h>

namespace sorivane::media::detail {

enum class Control {
    kNone,
    kLeftClick,
    kRightClick,
    kWheelUp,
    kWheelDown,
    kFocusNext,
    kFocusPrevious,
    kSkipWhileHeld,
    kAutoAdvance,
    kFullScreen,
    kScreenshot,
};

// For a key going down, with the modifier keys held at that moment.
Control ControlForKey(SDL_Keycode key, Uint16 modifiers);
// For a game controller button going down.
Control ControlForPadButton(SDL_GameControllerButton button);

// A stick axis as one of three positions (-1, 0, 1) with hysteresis: it
// leaves the middle past kPushed and comes back below kReleased, so a stick
// resting near the threshold does not flicker.
constexpr int kStickPushed = 20000;
constexpr int kStickReleased = 12000;
int StickPosition(int previous, int value);

}  // namespace sorivane::media::detail

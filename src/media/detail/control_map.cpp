/*
 * Turns a key, a pad button or a stick reading into what it means for the player. Nothing is
 * remembered between calls: the modifiers and the stick's previous position come in as arguments,
 * so the caller must keep them. A key or button without an entry gives kNone.
 */
#include "media/detail/control_map.h"

namespace sorivane::media::detail {

Control ControlForKey(SDL_Keycode key, Uint16 modifiers) {
    // Each of these masks covers the left and the right key, so one of the two is enough.
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return alt ? Control::kFullScreen : Control::kLeftClick;
        case SDLK_SPACE: return Control::kLeftClick;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE: return Control::kRightClick;
        case SDLK_PAGEUP:
        case SDLK_UP: return Control::kWheelUp;
        case SDLK_PAGEDOWN:
        case SDLK_DOWN: return Control::kWheelDown;
        case SDLK_TAB: return shift ? Control::kFocusPrevious : Control::kFocusNext;
        case SDLK_LEFT: return Control::kFocusPrevious;
        case SDLK_RIGHT: return Control::kFocusNext;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Control::kSkipWhileHeld;
        // Ctrl+A or Alt+A belong to the desktop, not to the game.
        case SDLK_a: return ctrl || alt ? Control::kNone : Control::kAutoAdvance;
        case SDLK_F11: return Control::kFullScreen;
        case SDLK_F12: return Control::kScreenshot;
        default: return Control::kNone;
    }
}

Control ControlForPadButton(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Control::kLeftClick;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START: return Control::kRightClick;
        case SDL_CONTROLLER_BUTTON_Y: return Control::kAutoAdvance;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Control::kSkipWhileHeld;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Control::kFocusPrevious;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Control::kFocusNext;
        default: return Control::kNone;
    }
}

// The caller hands back the last result as previous. From 0, a value of 15000 stays 0; at 20000 it
// becomes 1, and 15000 then still gives 1 until the value falls to 12000.
int StickPosition(int previous, int value) {
    // Tested before the held positions, so a swing from 1 straight to -20000 gives -1 at once.
    if (value >= kStickPushed) return 1;
    if (value <= -kStickPushed) return -1;
    if (previous > 0 && value > kStickReleased) return 1;
    if (previous < 0 && value < -kStickReleased) return -1;
    return 0;
}

}  // namespace sorivane::media::detail

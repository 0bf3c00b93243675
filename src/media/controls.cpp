// Keys and pad buttons: clicks and wheel turns into the mouse state, the
// rest gathered for the frame loop.
#include "media/controls.h"

#include <SDL.h>

#include "media/detail/control_map.h"
#include "media/detail/controls_state.h"
#include "media/detail/mouse.h"
#include "media/detail/screenshot.h"
#include "media/detail/video.h"
#include "media/detail/window_scale.h"
#include "media/input.h"

namespace sorivane::media {

namespace detail {

namespace {

// Separate bits, so that each Ctrl key is tracked by itself: with both held the value is 3, and
// letting go of the left leaves 2, which still skips.
constexpr int kLeftCtrl = 1;
constexpr int kRightCtrl = 2;

void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // Pads are filed under the instance id, which stays with a connected pad, while the device
    // index can shift as others come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = Controls().pads[id];
    if (pad.controller && pad.controller != controller) SDL_GameControllerClose(pad.controller);
    // Starts from a fresh Pad, so no held button or stick position carries over from an earlier
    // entry under this id.
    pad = Pad{};
    pad.controller = controller;
}

// A pad pulled out mid-press lets go of everything it held.
void ClosePad(SDL_JoystickID id) {
    auto found = Controls().pads.find(id);
    if (found == Controls().pads.end()) return;
    SDL_GameControllerClose(found->second.controller);
    Controls().pads.erase(found);
}

// Presses and releases at once at the latest pointer position, so holding the key does not hold
// the mouse button.
void Click(int button) {
    MouseState& mouse = Mouse();
    const int x = mouse.clicks.LatestX();
    const int y = mouse.clicks.LatestY();
    mouse.clicks.Press(button, x, y);
    mouse.clicks.Release(button, x, y);
}

// One press of a control; false when it is none.
bool Act(Control control, bool* endsFrame) {
    // Steps and toggles are added to what has already arrived, so several presses before the next
    // TakeControlInput all count; a forward and a backward step cancel out to 0.
    ControlInput& arrived = Controls().arrived;
    switch (control) {
        // Nothing is recorded here; HandleControlEvent turns the false into otherPress for keys
        // and pad buttons.
        case Control::kNone: return false;
        case Control::kLeftClick: Click(kMouseLeft); break;
        case Control::kRightClick: Click(kMouseRight); break;
        case Control::kWheelUp: ++Mouse().wheel; break;
        case Control::kWheelDown: --Mouse().wheel; break;
        case Control::kFocusNext:
            ++arrived.focusSteps;
            *endsFrame = true;
            break;
        case Control::kFocusPrevious:
            --arrived.focusSteps;
            *endsFrame = true;
            break;
        // This case and the next two return early, so they do not set otherPress; the cases that
        // break out of the switch do, clicks and wheel turns included.
        case Control::kAutoAdvance:
            ++arrived.autoAdvanceToggles;
            return true;
        case Control::kFullScreen:
            ++arrived.fullScreenToggles;
            return true;
        case Control::kScreenshot: Controls().screenshotWanted = true; return true;
        case Control::kSkipWhileHeld: break;
    }
    arrived.otherPress = true;
    return true;
}

int CtrlBit(SDL_Keycode key) {
    if (key == SDLK_LCTRL) return kLeftCtrl;
    if (key == SDLK_RCTRL) return kRightCtrl;
    return 0;
}

void HandleStick(Pad& pad, Uint8 axis, int value, bool* endsFrame) {
    int* position = nullptr;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) position = &pad.stickX;
    if (axis == SDL_CONTROLLER_AXIS_LEFTY) position = &pad.stickY;
    if (!position) return;
    // The new position depends on the previous one as well as on the raw value, so it is kept per
    // axis in the pad.
    const int now = StickPosition(*position, value);
    // Steps only on a change to a non-zero position: 0 to 1 moves forward once, staying at 1 adds
    // nothing, 1 to -1 moves back once, and a return to 0 merely readies the next step.
    if (now != 0 && now != *position) {
        // Right and down go forward, as the d-pad does.
        Act(now > 0 ? Control::kFocusNext : Control::kFocusPrevious, endsFrame);
    }
    *position = now;
}

}  // namespace

void StartControls() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

void StopControls() {
    // Controllers are closed before the subsystem that owns them shuts down. The WasInit check
    // below covers a start that failed.
    for (auto& [id, pad] : Controls().pads) SDL_GameControllerClose(pad.controller);
    Controls().pads.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returns true when the event was dealt with here. endsFrame is set to true by a focus step and
// never reset, so the caller must clear it beforehand.
bool HandleControlEvent(const SDL_Event& event, bool* endsFrame) {
    ControlsState& controls = Controls();
    switch (event.type) {
        case SDL_KEYDOWN: {
            // Comes before the repeat test, so a repeat from a Ctrl key still held sets its bit
            // again after a focus loss cleared it.
            controls.skipKeysHeld |= CtrlBit(event.key.keysym.sym);
            // One click per press: a key held down repeats nothing.
            if (event.key.repeat != 0) return true;
            const Control control = ControlForKey(event.key.keysym.sym, event.key.keysym.mod);
            if (!Act(control, endsFrame)) controls.arrived.otherPress = true;
            return true;
        }
        case SDL_KEYUP:
            controls.skipKeysHeld &= ~CtrlBit(event.key.keysym.sym);
            return true;
        case SDL_WINDOWEVENT:
            // Keys let go while another window has the keyboard are never
            // reported to this one.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) controls.skipKeysHeld = 0;
            // The event is only looked at, and false leaves it for other handlers.
            return false;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is the instance
            // id, the key of the pads map.
            OpenPad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto found = controls.pads.find(event.cbutton.which);
            // A button of a pad that is not open is swallowed without effect.
            if (found == controls.pads.end()) return true;
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            const Control control = ControlForPadButton(button);
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            // Follows both press and release, whereas the other controls act on the press alone.
            if (control == Control::kSkipWhileHeld) found->second.skipHeld = down;
            if (down && !Act(control, endsFrame)) controls.arrived.otherPress = true;
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto found = controls.pads.find(event.caxis.which);
            if (found != controls.pads.end()) {
                HandleStick(found->second, event.caxis.axis, event.caxis.value, endsFrame);
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace detail

ControlInput TakeControlInput() {
    detail::ControlsState& controls = detail::Controls();
    ControlInput taken = controls.arrived;
    // Clears the counts and otherPress only. skipHeld is worked out anew from the keys and pads
    // below, so it stays true on each call for as long as one of them is held.
    controls.arrived = ControlInput{};
    taken.skipHeld = controls.skipKeysHeld != 0;
    for (const auto& [id, pad] : controls.pads) taken.skipHeld = taken.skipHeld || pad.skipHeld;
    return taken;
}

void MovePointerTo(int x, int y) {
    if (!detail::Started()) return;
    int windowW = 0;
    int windowH = 0;
    detail::CurrentWindowSize(&windowW, &windowH);
    // Converts x and y in place; both the recorded move and the warp below need window
    // coordinates.
    detail::PictureToWindow(windowW, windowH, &x, &y);
    detail::Mouse().clicks.Move(x, y);
    // The real pointer follows, so the next mouse movement starts there.
    SDL_WarpMouseInWindow(detail::VideoState().window, x, y);
}

void PushKey(int keyCode, bool down, bool shift, bool alt) {
    if (!detail::Started()) return;
    // Zeroed, so repeat is 0 and HandleControlEvent takes a key-down as a new press.
    SDL_Event event{};
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.timestamp = SDL_GetTicks();
    event.key.windowID = SDL_GetWindowID(detail::VideoState().window);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = keyCode;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(keyCode);
    event.key.keysym.mod = static_cast<Uint16>((shift ? KMOD_LSHIFT : 0) | (alt ? KMOD_LALT : 0));
    // Moves input already waiting in the system into SDL's queue first, so the pushed key comes
    // after it.
    SDL_PumpEvents();
    SDL_PushEvent(&event);
}

}  // namespace sorivane::media

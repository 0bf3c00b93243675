/*
 * Turns one frame's key and pad input into engine state: the held skip, auto-advance and the
 * window mode. Skipping and AutoAdvanceDelay answer from that state and the settings.
 */
#include "engine/controls.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/engine_state.h"
#include "engine/mouse.h"
#include "engine/settings.h"
#include "engine/texts.h"
#include "engine/window_mode.h"
#include "media/screen.h"

namespace sorivane::engine {

namespace {

// Added to the window title while messages advance by themselves.
constexpr char kAutoAdvanceTitle[] = " [Auto]";

// Builds the title from the product name each time, so the suffix cannot pile up.
void ShowAutoAdvanceInTitle(bool on) {
    std::string title = texts::kProductName;
    if (on) title += kAutoAdvanceTitle;
    media::SetWindowTitle(title.c_str());
}

}  // namespace

bool Skipping() { return State().SkipMode || State().SkipHeld; }

int AutoAdvanceDelay(int characters) {
    const Settings& settings = CurrentSettings();
    // With a base wait of 30 and 2 per character, 10 characters give 50 frames. The sum is made in
    // long long and clamped, so large settings cannot overflow int.
    const long long delay = static_cast<long long>(settings.autoBaseWait) +
                            static_cast<long long>(settings.autoCharWait) * std::max(characters, 0);
    return static_cast<int>(std::clamp<long long>(delay, 1, INT_MAX));
}

void ApplyControls(const media::ControlInput& input, const Mouse& mouse) {
    EngineState& state = State();
    state.SkipHeld = input.skipHeld;

    AutoAdvance& autoAdvance = state.autoAdvance;
    const bool wasOn = autoAdvance.on;
    // Two presses within one frame cancel out. An odd count wins over a click in the same frame,
    // which would otherwise switch auto-advance off.
    if (input.autoAdvanceToggles % 2 != 0) {
        autoAdvance.on = !autoAdvance.on;
    } else if (input.otherPress || mouse.leftCount == 1 || mouse.rightCount == 1 ||
               mouse.middleCount == 1) {
        autoAdvance.on = false;
    }
    // Only a real change restarts the frame count and touches the title.
    if (autoAdvance.on != wasOn) {
        autoAdvance.shownFrames = 0;
        ShowAutoAdvanceInTitle(autoAdvance.on);
    }

    if (input.fullScreenToggles % 2 != 0) SwitchWindowMode(!CurrentSettings().windowed);
    KeepWindowSize();
}

}  // namespace sorivane::engine

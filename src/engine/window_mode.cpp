/*
 * Carries window mode and size between the media layer and the settings, writing only real
 * changes. KeepWindowSize compares the window's size with the saved one at each call and counts in
 * the shared pending size how long a new one has held.
 */
#include "engine/window_mode.h"

#include "engine/engine_state.h"
#include "engine/settings.h"
#include "media/screen.h"

namespace sorivane::engine {

namespace {

// Frames a new size must stay before it is written (half a second).
constexpr int kSettledFrames = 30;

PendingWindowSize& Pending() { return State().pendingWindowSize; }

}  // namespace

void SwitchWindowMode(bool windowed) {
    Settings& settings = CurrentSettings();
    media::SetWindowMode(windowed ? 1 : 0);
    settings.windowed = windowed;
    WriteSetting("WindowMode", windowed ? 1 : 0);
    if (!windowed) media::SetCursorVisible(1);
}

void RequestSavedWindowSize() {
    const Settings& settings = CurrentSettings();
    media::SetWindowSize(settings.windowWidth, settings.windowHeight);
}

void TakeOpenedWindowSize() {
    Settings& settings = CurrentSettings();
    media::GetWindowSize(&settings.windowWidth, &settings.windowHeight);
    Pending() = PendingWindowSize{};
}

void KeepWindowSize(bool now) {
    Settings& settings = CurrentSettings();
    int width = 0;
    int height = 0;
    media::GetWindowSize(&width, &height);
    PendingWindowSize& pending = Pending();
    if (width == settings.windowWidth && height == settings.windowHeight) {
        // Back at the saved size, for instance after a drag and return: the count is dropped.
        pending = PendingWindowSize{};
        return;
    }
    // Another size starts again at 0, so only an unbroken run of 30 calls with one size reaches
    // the write below.
    if (width != pending.width || height != pending.height) pending = PendingWindowSize{width, height, 0};
    if (!now && ++pending.frames < kSettledFrames) return;
    settings.windowWidth = width;
    settings.windowHeight = height;
    WriteSetting("WindowWidth", width);
    WriteSetting("WindowHeight", height);
    pending = PendingWindowSize{};
}

}  // namespace sorivane::engine

/*
 * Converts points between window and logical picture, and looks after the window size kept in the
 * shared screen options. Both conversions go through Placement, so they agree with the letterbox.
 * SetWindowSize counts only before the screen starts; after that RememberWindowSize updates the
 * stored size.
 */
#include "media/detail/window_scale.h"

#include <SDL.h>

#include <climits>

#include "media/detail/video.h"
#include "media/screen.h"

namespace sorivane::media::detail {

namespace {

int Truncate(double value) {
    // Casting a double beyond int's range is undefined, hence the limits. The negated comparison
    // also catches NaN, which gives INT_MIN.
    if (!(value > static_cast<double>(INT_MIN))) return INT_MIN;
    if (!(value < static_cast<double>(INT_MAX))) return INT_MAX;
    return static_cast<int>(value);
}

// The same arithmetic as the letterbox the picture is presented in.
bool Placement(int windowW, int windowH, double* scale, int* offsetX, int* offsetY) {
    if (windowW <= 0 || windowH <= 0) return false;
    const SDL_Rect place = LetterboxRect(windowW, windowH, kScreenWidth, kScreenHeight);
    const double sx = static_cast<double>(windowW) / kScreenWidth;
    const double sy = static_cast<double>(windowH) / kScreenHeight;
    *scale = sx > sy ? sy : sx;
    *offsetX = place.x;
    *offsetY = place.y;
    return *scale > 0.0;
}

}  // namespace

// With scale 1.5 and offset 200, window x 950 becomes 500. Points on the bars are not clamped: x
// 50 becomes -100. A window without area leaves x and y unchanged.
void WindowToPicture(int windowW, int windowH, int* x, int* y) {
    double scale = 1.0;
    int offsetX = 0;
    int offsetY = 0;
    if (!Placement(windowW, windowH, &scale, &offsetX, &offsetY)) return;
    *x = Truncate((static_cast<double>(*x) - offsetX) / scale);
    *y = Truncate((static_cast<double>(*y) - offsetY) / scale);
}

// At the same scale and offset, 500 gives 500.5 * 1.5 + 200 = 950.75, so 950, which
// WindowToPicture turns back into 500.
void PictureToWindow(int windowW, int windowH, int* x, int* y) {
    double scale = 1.0;
    int offsetX = 0;
    int offsetY = 0;
    if (!Placement(windowW, windowH, &scale, &offsetX, &offsetY)) return;
    // The middle of the window pixels that show the picture pixel.
    *x = Truncate((*x + 0.5) * scale + offsetX);
    *y = Truncate((*y + 0.5) * scale + offsetY);
}

void CurrentWindowSize(int* width, int* height) {
    *width = kScreenWidth;
    *height = kScreenHeight;
    // Without a window the logical screen size set above stands.
    if (SDL_Window* window = VideoState().window) SDL_GetWindowSize(window, width, height);
}

void FitWindowSizeToDesktop() {
    ScreenOptions& options = VideoState().options;
    int desktopW = 0;
    int desktopH = 0;
    GetDesktopSize(&desktopW, &desktopH);
    SDL_Rect usable{};
    // The usable bounds leave out taskbars and docks; the full desktop size serves only when SDL
    // cannot tell them.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        desktopW = usable.w;
        desktopH = usable.h;
    }
    // One side out of range resets both, so a size is never half the stored one and half the
    // default.
    if (options.windowWidth < kSmallestWindowWidth || options.windowHeight < kSmallestWindowHeight ||
        options.windowWidth > desktopW || options.windowHeight > desktopH) {
        options.windowWidth = kScreenWidth;
        options.windowHeight = kScreenHeight;
    }
}

void RememberWindowSize() {
    Video& video = VideoState();
    if (!video.window || !video.options.windowed) return;
    // A full-screen window reports the screen's size, which must not replace the one kept for
    // window mode.
    if (SDL_GetWindowFlags(video.window) & SDL_WINDOW_FULLSCREEN) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(video.window, &width, &height);
    if (width <= 0 || height <= 0) return;
    video.options.windowWidth = width;
    video.options.windowHeight = height;
}

}  // namespace sorivane::media::detail

namespace sorivane::media {

void SetWindowSize(int width, int height) {
    detail::Video& video = detail::VideoState();
    if (detail::Started()) return;
    video.options.windowWidth = width;
    video.options.windowHeight = height;
}

void GetWindowSize(int* width, int* height) {
    const detail::ScreenOptions& options = detail::VideoState().options;
    if (width) *width = options.windowWidth;
    if (height) *height = options.windowHeight;
}

}  // namespace sorivane::media

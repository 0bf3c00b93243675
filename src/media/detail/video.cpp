/*
 * Takes the shared screen objects down, answers small questions about the drawing state, and
 * computes where the logical screen sits in an output. The renderer pointer doubles as the sign
 * that the screen is up, so DestroyScreen also turns Started false.
 */
#include "media/detail/video.h"

#include <algorithm>

#include "media/detail/x_guard.h"

namespace sorivane::media::detail {

void DestroyScreen(Video& video) {
    // SDL_DestroyRenderer frees the renderer's textures, so destroying the back buffer after it
    // would touch freed memory.
    if (video.backBuffer) SDL_DestroyTexture(video.backBuffer);
    if (video.renderer) SDL_DestroyRenderer(video.renderer);
    if (video.window) SDL_DestroyWindow(video.window);
    DrainX11Errors();
    video.backBuffer = nullptr;
    video.renderer = nullptr;
    video.window = nullptr;
}

bool Started() { return VideoState().renderer != nullptr; }

Uint8 DrawAlpha() {
    const Video& video = VideoState();
    if (video.blendMode != BlendMode::Alpha) return 255;
    // Clamped before narrowing, as 300 would otherwise wrap to 44.
    return static_cast<Uint8>(std::clamp(video.opacity, 0, 255));
}

void RunRestoreCallback() {
    if (auto callback = VideoState().restoreCallback) callback();
}

SDL_Rect LetterboxRect(int outputW, int outputH, int screenW, int screenH) {
    if (outputW <= 0 || outputH <= 0 || screenW <= 0 || screenH <= 0) {
        return SDL_Rect{0, 0, screenW, screenH};
    }
    // The same arithmetic the engine uses to map a full-screen mouse position
    // back to the logical screen, so a click lands on what is shown there.
    const double sx = static_cast<double>(outputW) / screenW;
    const double sy = static_cast<double>(outputH) / screenH;
    // The smaller ratio fits both sides. An 800x600 screen in 1600x900 has ratios 2 and 1.5, so it
    // becomes 1200x900 with x = 200 and y = 0.
    const double scale = sx > sy ? sy : sx;
    SDL_Rect rect;
    rect.w = static_cast<int>(screenW * scale);
    rect.h = static_cast<int>(screenH * scale);
    rect.x = sx > sy ? static_cast<int>((outputW - screenW * scale) * 0.5) : 0;
    rect.y = sx > sy ? 0 : static_cast<int>((outputH - screenH * scale) * 0.5);
    return rect;
}

}  // namespace sorivane::media::detail

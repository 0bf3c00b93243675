// The window, the renderer and the drawing state shared by the screen, image
// and text code. One instance, in the media state (media_state.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/detail/frame_pacer.h"
#include "media/image.h"
#include "media/screen.h"

namespace sorivane::media::detail {

// What the engine chose before MediaInit (and may change later).
struct ScreenOptions {
    int width = kScreenWidth;
    int height = kScreenHeight;
    int refreshRate = 60;
    std::string sjisTitle;
    int iconId = 0;
    bool windowed = true;
    bool cursorVisible = true;
    // The window's size in window mode (window_scale.h): asked for before
    // MediaInit, then the size the player last gave it.
    int windowWidth = kScreenWidth;
    int windowHeight = kScreenHeight;
};

struct Video {
    ScreenOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backBuffer = nullptr;
    int target = kBackBuffer;
    BlendMode blendMode = BlendMode::None;
    int opacity = 255;
    void (*restoreCallback)() = nullptr;
    // Frame fingerprints (frame_print.h).
    std::uint64_t backBufferPrint = 0;
    std::uint64_t presentedPrint = 0;
    std::uint64_t printCounter = 0;
    bool presentForced = true;
    long long presentedFrames = 0;
    long long drawCommandsRun = 0;
    // When ProcessMessages last asked the window system for events (SDL's
    // performance counter; 0 before the first time).
    std::uint64_t lastWindowPoll = 0;
    // Pixels read back from render targets (premultiplied.cpp).
    std::vector<std::uint32_t> scratchPixels;
    FramePacer pacer;
};

Video& VideoState();
// Destroys the back buffer, the renderer and the window, in that order, and
// waits for the X server's word on them (x_guard.h). MediaInit when the
// screen cannot be made, and the media state's reset.
void DestroyScreen(Video& video);

bool Started();

// The alpha modulation that SetBlendMode asks of the next draw.
Uint8 DrawAlpha();

// Runs the engine's restore callback, if any.
void RunRestoreCallback();

// The place in an output of outputW x outputH where the logical screen is
// shown: scaled to fit, keeping its shape, centred.
SDL_Rect LetterboxRect(int outputW, int outputH, int screenW, int screenH);

}  // namespace sorivane::media::detail

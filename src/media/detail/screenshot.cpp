/*
 * Copies the back buffer into an opaque ARGB surface when a screenshot is wanted and hands it to
 * StoreScreenshot together with the folder path. ScreenshotName is the naming half: it only
 * formats a name, and finding a free number is left to its caller.
 */
#include "media/detail/screenshot.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "media/detail/controls_state.h"
#include "media/image.h"
#include "media/screen.h"
#include "platform/paths.h"

namespace sorivane::media::detail {

std::string ScreenshotName(int year, int month, int day, int hour, int minute, int second,
                           int number) {
    char name[64];
    if (number <= 1) {
        std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d.png", year, month, day,
                      hour, minute, second);
    } else {
        std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d-%d.png", year, month, day,
                      hour, minute, second, number);
    }
    return name;
}

void TakeWantedScreenshot() {
    if (!Controls().screenshotWanted) return;
    // Cleared before any work, so a shot that fails is not tried again on the next frame.
    Controls().screenshotWanted = false;
    const std::string folder = platform::NativePath(platform::JoinPath(platform::ExeDir(), "screenshots"));
    std::vector<std::uint32_t> pixels = ReadPixels(kBackBuffer, 0, 0, kScreenWidth, kScreenHeight);
    // The back buffer is opaque; what the window shows has no alpha.
    for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    // The surface borrows the vector's memory instead of copying it, so pixels must stay alive and
    // unresized until SDL_FreeSurface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        std::fprintf(stderr, "sorivane: no screenshot: %s\n", SDL_GetError());
        return;
    }
    StoreScreenshot(surface, folder);
    SDL_FreeSurface(surface);
}

}  // namespace sorivane::media::detail

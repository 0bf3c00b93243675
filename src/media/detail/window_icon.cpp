/*
 * Draws the icon pixel by pixel from two coverage functions, with no image file involved. Tile
 * gives each pixel its alpha, Bubble mixes white over the shaded background colour, and
 * ApplyWindowIcon hands the finished surface to SDL.
 */
#include "media/detail/window_icon.h"

#include <cmath>

namespace sorivane::media::detail {

namespace {
constexpr int kIconSize = 32;

// Coverage 0..1 of a rounded square with the given corner radius.
double Tile(double x, double y) {
    // The point is clamped to the inner square 6..26 and its distance to that measured. Inside, d
    // is 0 and coverage 1; the corner pixel at (0.5, 0.5) is about 7.8 away from (6, 6), which
    // gives 0.
    const double r = 6.0;
    const double cx = std::fmax(r, std::fmin(kIconSize - r, x));
    const double cy = std::fmax(r, std::fmin(kIconSize - r, y));
    const double d = std::hypot(x - cx, y - cy);
    return std::fmax(0.0, std::fmin(1.0, r - d + 0.5));
}

// Coverage of the bubble: an ellipse with a small tail at its lower left.
double Bubble(double x, double y) {
    const double ex = (x - 16.0) / 11.0;
    const double ey = (y - 14.0) / 8.0;
    const double ellipse = 1.0 - std::hypot(ex, ey);
    // The tail's left edge slants right on the way down: at y = 23 it covers x from 11 to 14.
    const bool tail = y > 18.0 && y < 27.0 && x > 8.0 && x < 14.0 && (x - 8.0) > (y - 18.0) * 0.6;
    if (tail) return 1.0;
    // The factor 8 keeps the soft rim thin: coverage is full from 0.125 inwards.
    return std::fmax(0.0, std::fmin(1.0, ellipse * 8.0));
}
}  // namespace

SDL_Surface* MakeWindowIcon() {
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    for (int y = 0; y < kIconSize; ++y) {
        // The pitch counts bytes and may exceed the row's width, so the step is made on a byte
        // pointer.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < kIconSize; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double tile = Tile(px, py);
            const double bubble = Bubble(px, py);
            // Indigo shading darker towards the bottom, the bubble over it.
            const double shade = 1.0 - 0.35 * py / kIconSize;
            // Colours stay straight, not multiplied by the tile's alpha, as ARGB8888 surfaces
            // expect.
            const double r = (63 * shade) * (1 - bubble) + 255 * bubble;
            const double g = (55 * shade) * (1 - bubble) + 255 * bubble;
            const double b = (160 * shade) * (1 - bubble) + 255 * bubble;
            const auto a = static_cast<Uint32>(tile * 255.0 + 0.5);
            row[x] = (a << 24) | (static_cast<Uint32>(r) << 16) | (static_cast<Uint32>(g) << 8) |
                     static_cast<Uint32>(b);
        }
    }
    return icon;
}

void ApplyWindowIcon(SDL_Window* window) {
    if (SDL_Surface* icon = MakeWindowIcon()) {
        SDL_SetWindowIcon(window, icon);
        // SDL_SetWindowIcon keeps its own copy, so the surface can go at once.
        SDL_FreeSurface(icon);
    }
}

}  // namespace sorivane::media::detail

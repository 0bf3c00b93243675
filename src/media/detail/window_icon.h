// The player's window icon, drawn in code: a white speech bubble on an
// indigo tile.
#pragma once

#include <SDL.h>

namespace sorivane::media::detail {

// A 32x32 ARGB surface; the caller frees it.
SDL_Surface* MakeWindowIcon();

void ApplyWindowIcon(SDL_Window* window);

}  // namespace sorivane::media::detail

// The notice on show (notice.h) and its part in presenting a frame
// (screen.cpp's FlipScreen).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sorivane::media::detail {

struct Notice {
    std::vector<std::string> lines;  // UTF-8, the newest last
    int framesLeft = 0;
    std::uint64_t print = 0;
    std::uint64_t shown = 0;  // notices shown so far, for a new print each time
};

// Mixed into the frame's print: 0 while no notice shows, so a notice
// coming and going presents the frame again.
std::uint64_t NoticePrint();
// Draws the notice onto the renderer's window target, in the corner of
// place (where the back buffer was copied).
void DrawNotice(SDL_Renderer* renderer, const SDL_Rect& place);
// One frame passed (FlipScreen); the notice goes when its time is up.
void CountNoticeFrame();

}  // namespace sorivane::media::detail

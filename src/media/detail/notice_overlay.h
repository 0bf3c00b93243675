// The notice's part in presenting a frame (screen.cpp's FlipScreen).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sorivane::media::detail {

// Mixed into the frame's print: 0 while no notice shows, so a notice
// coming and going presents the frame again.
std::uint64_t NoticePrint();
// Draws the notice onto the renderer's window target, in the corner of
// place (where the back buffer was copied).
void DrawNotice(SDL_Renderer* renderer, const SDL_Rect& place);
// One frame passed (FlipScreen); the notice goes when its time is up.
void CountNoticeFrame();
// MediaEnd.
void ResetNotice();

}  // namespace sorivane::media::detail

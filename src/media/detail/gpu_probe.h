// Whether an OpenGL renderer could run on a GPU, asked of the window system
// before any OpenGL library is loaded. Loading one that turns out to be a
// CPU rasteriser (llvmpipe under Xvfb, over ssh, in virtual machines) costs
// about 150 ms at start and some 50 MB of mapped compiler for the whole
// run, even after the renderer is dropped for SDL's software one.
#pragma once

#include <SDL.h>

namespace sorivane::media::detail {

// False only when the window system says plainly that OpenGL cannot reach
// a GPU: an X server offering none of DRI3, DRI2 and NVIDIA's GLX, or
// LIBGL_ALWAYS_SOFTWARE set. True otherwise (other video drivers, unknown
// cases): the renderer is then tried and checked after it is made. Called
// once by CreateScreen, after the window exists and before its renderer
// is made.
bool MayRenderOnGpu(SDL_Window* window);

}  // namespace sorivane::media::detail

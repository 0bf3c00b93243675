// The window's own pixels, as SDL's software renderer presents them.
#pragma once

#include <SDL.h>

namespace sorivane::media::detail {

// Makes the window surface's memory resident now, without changing a pixel.
// Under X it is shared memory new in every process, which the first
// present would fault in a page at a time (some 5 ms on a virtual machine,
// in the frame that maps the window); one call backs it all in under a
// millisecond. Called by MediaInit once the software renderer is made;
// does nothing elsewhere (Windows, kernels before 5.14).
void PrefaultWindowPixels(SDL_Window* window);

}  // namespace sorivane::media::detail

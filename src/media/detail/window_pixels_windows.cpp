#include "media/detail/window_pixels.h"

namespace sorivane::media::detail {

// Windows presents through its own swap chain or GDI; nothing to prepare.
void PrefaultWindowPixels(SDL_Window*) {}

}  // namespace sorivane::media::detail

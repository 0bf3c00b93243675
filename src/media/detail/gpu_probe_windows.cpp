#include "media/detail/gpu_probe.h"

namespace sorivane::media::detail {

// Windows has no window system to ask before a renderer is made; the
// renderer is checked after it is made, as for every driver but X11.
bool MayRenderOnGpu(SDL_Window*) { return true; }

}  // namespace sorivane::media::detail

#include "media/detail/x_guard.h"

namespace sorivane::media::detail {

// Windows has no X connection to lose: a window closed under the player
// arrives as SDL's own quit and close events.
void WatchX11Window(SDL_Window*) {}
void DrainX11Errors() {}
void StopWatchingX11() {}
const char* X11Loss() { return nullptr; }
bool X11ConnectionLost() { return false; }

}  // namespace sorivane::media::detail

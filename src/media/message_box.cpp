// The one blocking message box the player shows.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "media/debug.h"
#include "media/detail/video.h"
#include "platform/sjis.h"

namespace sorivane::media {

namespace {
bool NoDisplay() {
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver()
                                                     : SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        return true;
    }
    // Nobody could see or close the box: it would block forever.
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}
}  // namespace

int ShowMessageBox(const char* sjisCaption, const char* sjisText) {
    if (NoDisplay()) return 0;
    const std::string caption = platform::SjisToUtf8(sjisCaption ? sjisCaption : "");
    const std::string text = platform::SjisToUtf8(sjisText ? sjisText : "");
    // A box over a window not yet shown (a game that fails to load) stands
    // on its own.
    SDL_Window* window = detail::VideoState().window;
    if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0) window = nullptr;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), window);
    return 1;
}

}  // namespace sorivane::media

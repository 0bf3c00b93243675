#include "media/detail/gpu_probe.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace sorivane::media::detail {

namespace {

bool HasExtension(Display* display, const char* name) {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display, name, &opcode, &event, &error) != 0;
}

}  // namespace

bool MayRenderOnGpu(SDL_Window* window) {
    const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (software && *software && std::strcmp(software, "0") != 0) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // Direct rendering on an X server goes through DRI3 or DRI2, or
    // NVIDIA's own driver; without any, GLX renders indirectly or in Mesa's
    // software rasteriser.
    Display* display = info.info.x11.display;
    return HasExtension(display, "DRI3") || HasExtension(display, "DRI2") || HasExtension(display, "NV-GLX");
}

}  // namespace sorivane::media::detail

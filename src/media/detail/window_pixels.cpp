/*
 * Asks the kernel in one madvise call to back the window surface's memory with writable pages. It
 * compiles to nothing where the headers lack that advice.
 */
#include "media/detail/window_pixels.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace sorivane::media::detail {

void PrefaultWindowPixels(SDL_Window* window) {
#ifdef MADV_POPULATE_WRITE
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || !surface->pixels || surface->pitch <= 0 || surface->h <= 0) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(surface->pixels);
    // madvise needs a page-aligned start, so it is rounded down: with 4096-byte pages 0x12345
    // becomes 0x12000. The end may stay unaligned.
    const std::uintptr_t begin = start / page * page;
    const std::uintptr_t end =
        start + static_cast<std::uintptr_t>(surface->pitch) * static_cast<std::uintptr_t>(surface->h);
    // A kernel without the advice refuses it: the present faults as before.
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)window;
#endif
}

}  // namespace sorivane::media::detail

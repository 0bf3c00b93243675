// Making the window's pixels resident ahead of the first present changes
// none of them, whatever the window shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "media/detail/window_pixels.h"
#include "media_test_support.h"

namespace sorivane::media::testing {
namespace {

TEST(WindowPixelsTest, PrefaultingKeepsEveryPixelAndTheSurface) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_Window* window = SDL_CreateWindow("pixels", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr);
    // SDL owns this surface and frees it with the window, so the test never frees it.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    // The pitch counts any padding at the row ends, so the comparison covers those bytes too.
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    std::vector<unsigned char> pattern(bytes);
    // Wraps modulo 256: 7, 38, 69 and so on. As 31 is odd, 256 neighbouring bytes all differ, so
    // cleared or shifted memory shows.
    for (std::size_t i = 0; i < bytes; ++i) pattern[i] = static_cast<unsigned char>(i * 31 + 7);
    std::memcpy(surface->pixels, pattern.data(), bytes);

    detail::PrefaultWindowPixels(window);
    // A null window must be accepted without a crash.
    detail::PrefaultWindowPixels(nullptr);

    EXPECT_EQ(SDL_GetWindowSurface(window), surface);
    EXPECT_EQ(std::memcmp(surface->pixels, pattern.data(), bytes), 0);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace sorivane::media::testing

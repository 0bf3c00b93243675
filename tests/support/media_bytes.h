// Small pictures and sounds built in memory, so tests need no binary files.
#pragma once

#include <cstdint>
#include <string>

namespace sorivane::testing {

// A width x height 32-bit BMP (with an alpha channel) filled with one
// 0xAARRGGBB colour.
std::string MakeBmp(int width, int height, std::uint32_t argb);

// A 16-bit mono PCM WAV of a sine tone lasting `milliseconds`.
std::string MakeWav(int milliseconds);

// A loaded picture handle from MakeBmp bytes (synchronous load).
int MakePicture(int width, int height, std::uint32_t argb);

// The 0xAARRGGBB pixel of a render target (or the back buffer, -2).
std::uint32_t PixelAt(int handle, int x, int y);

}  // namespace sorivane::testing

// A look at PNG bytes before the decoder sees them. SDL_image reads a PNG
// without checking that its reads succeed, so a chunk whose length runs past
// the end of the bytes makes libpng checksum megabytes that are not there
// (seconds per picture), and a header may ask for gigabytes of pixels.
#pragma once

#include <cstddef>

namespace sorivane::media::detail {

// The largest picture decoded, per side and in pixels (64 MiB of ARGB, a
// 4096x4096 picture: five screens wide and high).
constexpr unsigned kLargestPictureSide = 16384;
constexpr unsigned long long kLargestPicturePixels = 16ULL * 1024 * 1024;

// False for PNG bytes whose chunks do not all lie within them, or whose
// header asks for a picture beyond the limits above; true for everything
// else (bytes that are no PNG are left to the decoders).
bool PngFitsItsBytes(const unsigned char* bytes, std::size_t size);

}  // namespace sorivane::media::detail

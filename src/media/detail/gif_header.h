// A look at GIF bytes before the decoder sees them: a GIF may ask for a
// picture of 65535x65535, which SDL_image allocates and fills for seconds
// before it finds the data missing (found by fuzzing save slots).
#pragma once

#include <cstddef>

namespace sorivane::media::detail {

// False for GIF bytes whose screen or first image is larger than the
// picture limits of png_chunks.h; true for everything else (damaged GIFs
// and bytes that are no GIF are left to the decoders).
bool GifFitsLimits(const unsigned char* bytes, std::size_t size);

}  // namespace sorivane::media::detail

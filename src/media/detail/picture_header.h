// The size of a picture read from its header, before (and without) decoding
// it: a picture is filed by its size at once and decoded when first drawn,
// and a header that asks for more than the picture limits is refused before
// a decoder allocates for it.
#pragma once

#include <cstddef>

namespace sorivane::media::detail {

// Width and height from the header of PNG (IHDR), GIF (its first image, as
// SDL_image decodes it), JPEG (the frame header) or BMP bytes. False when
// the bytes are none of these, the header is cut short, a side is 0, or the
// size goes beyond kLargestPictureSide / kLargestPicturePixels.
bool ReadPictureHeader(const unsigned char* bytes, std::size_t size, int* width, int* height);

}  // namespace sorivane::media::detail

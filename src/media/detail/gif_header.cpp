#include "media/detail/gif_header.h"

#include <cstring>

#include "media/detail/png_chunks.h"

namespace sorivane::media::detail {

namespace {

constexpr std::size_t kHeaderBytes = 13;  // signature, screen size, flags
constexpr std::size_t kDescriptorBytes = 10;

unsigned LittleEndian16(const unsigned char* p) { return p[0] | static_cast<unsigned>(p[1]) << 8; }

bool WithinLimits(unsigned width, unsigned height) {
    return width <= kLargestPictureSide && height <= kLargestPictureSide &&
           static_cast<unsigned long long>(width) * height <= kLargestPicturePixels;
}

// Bytes taken by a colour table announced by these flags.
std::size_t ColourTableBytes(unsigned char flags) {
    return (flags & 0x80) != 0 ? 3u << ((flags & 0x07) + 1) : 0;
}

}  // namespace

bool GifFitsLimits(const unsigned char* bytes, std::size_t size) {
    if (size < kHeaderBytes || (std::memcmp(bytes, "GIF87a", 6) != 0 && std::memcmp(bytes, "GIF89a", 6) != 0)) {
        return true;
    }
    if (!WithinLimits(LittleEndian16(bytes + 6), LittleEndian16(bytes + 8))) return false;
    std::size_t at = kHeaderBytes + ColourTableBytes(bytes[10]);
    // The image descriptors (0x2C, then sub-blocks), whose sizes the decoder
    // allocates, found as SDL_image walks: extensions (0x21, label, sub-blocks
    // ending in a 0 length) are skipped, and so is any other byte.
    while (at < size) {
        const unsigned char block = bytes[at];
        if (block == 0x3B) return true;  // the end of the GIF
        if (block == 0x2C) {
            // Every image, not only the first: an image the decoder finds
            // unusable (0 high) sends it on to the next.
            if (size - at < kDescriptorBytes) return true;
            if (!WithinLimits(LittleEndian16(bytes + at + 5), LittleEndian16(bytes + at + 7))) {
                return false;
            }
            at += kDescriptorBytes + ColourTableBytes(bytes[at + 9]) + 1;  // + LZW code size
        } else if (block == 0x21) {
            at += 2;
        } else {
            ++at;
            continue;
        }
        while (at < size && bytes[at] != 0) at += 1u + bytes[at];
        ++at;
    }
    return true;
}

}  // namespace sorivane::media::detail

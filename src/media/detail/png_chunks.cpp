/*
 * Walks a PNG from chunk to chunk and refuses it when a chunk claims more bytes than remain or the
 * header's sides exceed the picture limits. Bytes without the PNG signature pass, so it can be
 * called on a picture of any format.
 */
#include "media/detail/png_chunks.h"

#include <cstdint>
#include <cstring>

namespace sorivane::media::detail {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type, checksum

std::uint32_t BigEndian32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

bool PngFitsItsBytes(const unsigned char* bytes, std::size_t size) {
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
        return true;
    }
    std::size_t at = sizeof kSignature;
    bool first = true;
    while (at < size) {
        if (size - at < kChunkFrame) return false;
        const std::uint64_t length = BigEndian32(bytes + at);
        // The check above keeps this subtraction from wrapping, and this one keeps at from passing
        // size below.
        if (length > size - at - kChunkFrame) return false;
        const unsigned char* type = bytes + at + 4;
        // A length of at least 8 puts both sides inside the chunk's data.
        if (first && std::memcmp(type, "IHDR", 4) == 0 && length >= 8) {
            const std::uint64_t width = BigEndian32(type + 4);
            const std::uint64_t height = BigEndian32(type + 8);
            if (width > kLargestPictureSide || height > kLargestPictureSide ||
                width * height > kLargestPicturePixels) {
                return false;
            }
        }
        first = false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        // An IHDR at 8 with length 13 puts the next chunk at 33.
        at += kChunkFrame + static_cast<std::size_t>(length);
    }
    // Ends without IEND at a chunk boundary: libpng decides.
    return true;
}

}  // namespace sorivane::media::detail

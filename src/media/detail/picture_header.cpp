/*
 * Recognises a picture by its leading magic bytes, then walks just far enough into that format's
 * header to find the two sides. Each reader checks that the bytes it needs are there before
 * reading them, and ends in Accept, which alone writes the outputs. After a false result the
 * caller's width and height are therefore unchanged.
 */
#include "media/detail/picture_header.h"

#include <cstdint>
#include <cstring>

#include "media/detail/png_chunks.h"

namespace sorivane::media::detail {

namespace {

// Widened to unsigned before shifting: a first byte of 0x80 or more shifted by 24 would not fit a
// signed int.
std::uint32_t BigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
unsigned BigEndian16(const unsigned char* p) { return unsigned{p[0]} << 8 | p[1]; }
unsigned LittleEndian16(const unsigned char* p) { return p[0] | unsigned{p[1]} << 8; }
std::uint32_t LittleEndian32(const unsigned char* p) {
    return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// The sides arrive as 64-bit values, so the product of two 32-bit sides cannot wrap round and pass
// below the pixel limit.
bool Accept(std::uint64_t w, std::uint64_t h, int* width, int* height) {
    if (w == 0 || h == 0 || w > kLargestPictureSide || h > kLargestPictureSide ||
        w * h > kLargestPicturePixels) {
        return false;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool ReadPng(const unsigned char* b, std::size_t size, int* width, int* height) {
    // Signature, then IHDR first: length 13, type, width, height.
    if (size < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    // Signature (8), length (4) and type (4) put the width at 16 and the height at 20, which is
    // why 24 bytes are required.
    return Accept(BigEndian32(b + 16), BigEndian32(b + 20), width, height);
}

// The top bit says a table follows; the low three bits n give 2^(n+1) entries of three bytes.
// Flags 0xF7 give 3 << 8 = 768 bytes, 0x80 gives 6.
std::size_t ColourTableBytes(unsigned char flags) {
    return (flags & 0x80) != 0 ? std::size_t{3} << ((flags & 0x07) + 1) : 0;
}

bool ReadGif(const unsigned char* b, std::size_t size, int* width, int* height) {
    constexpr std::size_t kHeader = 13;
    constexpr std::size_t kDescriptor = 10;
    if (size < kHeader) return false;
    std::size_t at = kHeader + ColourTableBytes(b[10]);
    // SDL_image makes the picture the size of the first image descriptor;
    // extensions before it are stepped over.
    while (at < size) {
        // An image descriptor: separator, left and top (two bytes each), then width at 5 and
        // height at 7.
        if (b[at] == 0x2C) {
            if (size - at < kDescriptor) return false;
            return Accept(LittleEndian16(b + at + 5), LittleEndian16(b + at + 7), width, height);
        }
        // Only an extension may come before the image; the trailer or any other byte ends the
        // search without a size.
        if (b[at] != 0x21 || size - at < 2) return false;
        // Past the introducer and label come sub-blocks, each led by its length, up to a zero
        // length. A length running beyond the data leaves at past size, which ends both loops and
        // gives false.
        at += 2;
        while (at < size && b[at] != 0) at += 1u + b[at];
        ++at;
    }
    return false;
}

bool IsFrameMarker(unsigned char marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ReadJpeg(const unsigned char* b, std::size_t size, int* width, int* height) {
    std::size_t at = 2;
    while (at + 1 < size) {
        if (b[at] != 0xFF) return false;
        const unsigned char marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        at += 2;
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
        // The end of the image or the start of scan data before any frame header means no size
        // will be found.
        if (marker == 0xD9 || marker == 0xDA || size - at < 2) return false;
        // The length counts its own two bytes, so at stays on the length field while it is used. A
        // first segment with its length at 4 and a value of 16 puts the next marker at 20.
        const unsigned length = BigEndian16(b + at);
        if (length < 2 || size - at < length) return false;
        if (IsFrameMarker(marker)) {
            // Length (2), precision (1), height (2) and width (2) make 7 bytes; the height comes
            // before the width.
            if (length < 7) return false;
            return Accept(BigEndian16(b + at + 5), BigEndian16(b + at + 3), width, height);
        }
        at += length;
    }
    return false;
}

bool ReadBmp(const unsigned char* b, std::size_t size, int* width, int* height) {
    constexpr std::size_t kInfoAt = 14;
    if (size < kInfoAt + 4) return false;
    const std::uint32_t infoSize = LittleEndian32(b + kInfoAt);
    // The 12-byte info header stores its sides as unsigned 16-bit values; those of 40 bytes or
    // more use signed 32-bit ones.
    if (infoSize == 12) {
        if (size < kInfoAt + 12) return false;
        return Accept(LittleEndian16(b + 18), LittleEndian16(b + 20), width, height);
    }
    if (infoSize < 40 || size < kInfoAt + 12 + 4) return false;
    const auto w = static_cast<std::int32_t>(LittleEndian32(b + 18));
    // Widened before it is negated below, because -2147483648 has no positive 32-bit counterpart.
    const auto h = static_cast<std::int32_t>(LittleEndian32(b + 22));
    // A negative height is a picture stored top row first.
    const std::int64_t rows = h < 0 ? -static_cast<std::int64_t>(h) : h;
    if (w <= 0) return false;
    return Accept(static_cast<std::uint64_t>(w), static_cast<std::uint64_t>(rows), width, height);
}

}  // namespace

bool ReadPictureHeader(const unsigned char* bytes, std::size_t size, int* width, int* height) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!bytes || size < 4) return false;
    if (size >= sizeof kPng && std::memcmp(bytes, kPng, sizeof kPng) == 0) {
        return ReadPng(bytes, size, width, height);
    }
    if (size >= 6 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0)) {
        return ReadGif(bytes, size, width, height);
    }
    if (bytes[0] == 0xFF && bytes[1] == 0xD8) return ReadJpeg(bytes, size, width, height);
    if (bytes[0] == 'B' && bytes[1] == 'M') return ReadBmp(bytes, size, width, height);
    return false;
}

}  // namespace sorivane::media::detail

// Pictures and sounds encoded in memory for the media tests and
// benchmarks, so that no binary fixture is needed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorivane::media::testing {

using Bytes = std::vector<unsigned char>;

// Most significant byte first, the order PNG uses for chunk lengths, checksums and dimensions: 13
// goes out as 00 00 00 0D.
inline void PutBe32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// Writes the low `bytes` bytes, lowest first, and drops the rest: 0x0800 in two bytes gives 00 08.
// `bytes` must not exceed 4, because shifting a 32-bit value by 32 or more is undefined.
inline void PutLe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

inline std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// `type` must point to at least four characters. The length field counts the data alone while the
// checksum covers type and data together, hence the joined buffer.
inline void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBe32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBe32(out, Crc32(typed.data(), typed.size()));
}

// An RGBA PNG; pixels are 0xAARRGGBB, row by row. The image data is stored
// uncompressed (deflate "stored" blocks), which every PNG reader accepts.
inline Bytes MakePng(int width, int height, const std::vector<std::uint32_t>& argb) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = argb[static_cast<std::size_t>(y * width + x)];
            // Turns 0xAARRGGBB into the R, G, B, A byte order of the file: 0x80112233 becomes 11
            // 22 33 80.
            raw.push_back(static_cast<unsigned char>(p >> 16));
            raw.push_back(static_cast<unsigned char>(p >> 8));
            raw.push_back(static_cast<unsigned char>(p));
            raw.push_back(static_cast<unsigned char>(p >> 24));
        }
    }
    Bytes zlib{0x78, 0x01};
    std::size_t pos = 0;
    // The body runs at least once, so an empty image still gets the final block that ends a
    // deflate stream.
    do {
        // A stored block's length field has 16 bits, so 70000 raw bytes become blocks of 65535 and
        // 4465.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        zlib.push_back(pos + n == raw.size() ? 1 : 0);
        PutLe(zlib, static_cast<std::uint32_t>(n), 2);
        // The one's complement of the length, which decoders compare with the length itself.
        PutLe(zlib, static_cast<std::uint32_t>(~n & 0xFFFF), 2);
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                    raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 over the uncompressed bytes, not the blocks around them. Both sums stay below
    // 65521, so they fit the two 16-bit halves of the trailer.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(zlib, (b << 16) | a);

    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBe32(header, static_cast<std::uint32_t>(width));
    PutBe32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

inline Bytes SolidPng(int width, int height, std::uint32_t argb) {
    return MakePng(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), argb));
}

// A 16-bit mono PCM WAV of a quiet square wave.
inline Bytes MakeWav(int milliseconds, int rate = 22050) {
    // Multiplying before dividing keeps the precision: 100 ms at 22050 gives 2205 samples.
    const std::uint32_t samples = static_cast<std::uint32_t>(rate) * static_cast<std::uint32_t>(milliseconds) / 1000;
    Bytes wav{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out the eight bytes up to and including itself: 2205 samples give 36 +
    // 4410 = 4446.
    PutLe(wav, 36 + samples * 2, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2);  // PCM
    PutLe(wav, 1, 2);  // mono
    PutLe(wav, static_cast<std::uint32_t>(rate), 4);
    PutLe(wav, static_cast<std::uint32_t>(rate) * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLe(wav, samples * 2, 4);
    // The sign flips every 50 samples, so one wave lasts 100 samples, or 220.5 Hz at the default
    // rate. 0xF800 is -2048 as a signed 16-bit value.
    for (std::uint32_t i = 0; i < samples; ++i) PutLe(wav, (i / 50) % 2 ? 0x0800 : 0xF800, 2);
    return wav;
}

}  // namespace sorivane::media::testing

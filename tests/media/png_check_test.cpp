// PNG bytes are looked at before SDL_image decodes them: its reads do not
// stop at the end of the bytes, so a chunk that claims more than is there
// had libpng checksum megabytes of nothing (found by fuzzing slot files).
#include "media/detail/png_chunks.h"

#include <gtest/gtest.h>

#include <string>

#include "encoded_media.h"

namespace sorivane::media::detail {
namespace {

using testing::Bytes;
using testing::PutBe32;
using testing::PutChunk;
using testing::SolidPng;

// The signature and a header of the given size, then what follows.
Bytes PngWithHeader(std::uint32_t width, std::uint32_t height) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBe32(header, width);
    PutBe32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    return png;
}

TEST(PngCheckTest, ChunksMustLieWithinTheBytes) {
    const Bytes good = SolidPng(3, 2, 0xFF112233);
    Bytes lying = PngWithHeader(3, 2);
    // A cHRM chunk that claims 13959200 bytes inside a buffer of a few dozen.
    PutBe32(lying, 13959200);
    lying.insert(lying.end(), {'c', 'H', 'R', 'M', 0, 0, 0, 0, 0, 0, 0, 0});
    Bytes cut = good;
    cut.resize(good.size() - 20);  // ends inside IDAT
    Bytes noEnd = good;
    noEnd.resize(good.size() - 12);  // no IEND, but whole chunks
    const Bytes huge = PngWithHeader(20000, 20000);
    const Bytes manyPixels = PngWithHeader(4097, 4096);
    const Bytes widest = PngWithHeader(kLargestPictureSide, 1);
    const std::string bmp = "BM not a png at all";

    struct Case {
        const char* what;
        const unsigned char* bytes;
        std::size_t size;
        bool fits;
    };
    const Case cases[] = {
        {"a whole picture", good.data(), good.size(), true},
        {"a chunk longer than the bytes", lying.data(), lying.size(), false},
        {"cut inside a chunk", cut.data(), cut.size(), false},
        {"whole chunks without an end", noEnd.data(), noEnd.size(), true},
        {"a side beyond the limit", huge.data(), huge.size(), false},
        {"too many pixels", manyPixels.data(), manyPixels.size(), false},
        {"the widest allowed", widest.data(), widest.size(), true},
        {"no PNG", reinterpret_cast<const unsigned char*>(bmp.data()), bmp.size(), true},
        {"only the signature's start", good.data(), 4, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PngFitsItsBytes(c.bytes, c.size), c.fits) << c.what;
    }
}

}  // namespace
}  // namespace sorivane::media::detail

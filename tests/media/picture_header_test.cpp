/*
 * Checks that the size read from a picture's header agrees with what the real decoder makes of the
 * same bytes. The parameterised test passes small valid pictures to ReadPictureHeader, then to
 * CreateImageFromMemory, and compares both results with the expected size. The refusal test
 * patches or cuts such pictures and expects both calls to turn them down while the count of
 * decoded pictures stays put.
 */
#include "media/detail/picture_header.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "media/image.h"
#include "media_test_support.h"
#include "picture_fixtures.h"

namespace sorivane::media::testing {
namespace {

using Bytes = std::vector<unsigned char>;

// A 32-bit BMP; its pixels are left out when only the header matters.
Bytes Bmp(int width, int height, bool withPixels = true) {
    const auto rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    // The product is taken in 64 bits before narrowing to the header's 32-bit field: 20000 x 20000
    // x 4 is 1,600,000,000, which still fits. At 4 bytes a pixel the rows need no padding.
    const auto pixelBytes = static_cast<std::uint32_t>(static_cast<std::uint64_t>(width) * rows * 4);
    Bytes bmp{'B', 'M'};
    PutLe(bmp, 54 + pixelBytes, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 54, 4);
    PutLe(bmp, 40, 4);
    PutLe(bmp, static_cast<std::uint32_t>(width), 4);
    // A negative height marks a top-down bitmap and is stored as two's complement: -2 becomes
    // 0xFFFFFFFE, while the pixel size above counts 2 rows.
    PutLe(bmp, static_cast<std::uint32_t>(height), 4);
    PutLe(bmp, 1, 2);
    PutLe(bmp, 32, 2);
    PutLe(bmp, 0, 4);
    PutLe(bmp, pixelBytes, 4);
    bmp.insert(bmp.end(), 16, 0);  // resolution and palette counts
    // Without pixels the result is 54 bytes that still declare the full size, so the 20000 x 20000
    // case needs no 1.6 GB buffer.
    if (withPixels) bmp.resize(bmp.size() + pixelBytes, 0x80);
    return bmp;
}

// The size the header gives must be the size the decoder makes: the loader
// files pictures by it before anything is decoded.
struct Readable {
    // Also becomes the test's name, so it must stay unique once spaces and punctuation have turned
    // into underscores.
    const char* what;
    Bytes bytes;
    int width;
    int height;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Readable& readable, std::ostream* out) { *out << readable.what; }

class PictureHeaderTest : public MediaTest, public ::testing::WithParamInterface<Readable> {};

TEST_P(PictureHeaderTest, GivesTheSizeTheDecoderMakes) {
    const Readable& c = GetParam();
    int width = 0;
    int height = 0;
    ASSERT_TRUE(detail::ReadPictureHeader(c.bytes.data(), c.bytes.size(), &width, &height)) << c.what;
    EXPECT_EQ(width, c.width) << c.what;
    EXPECT_EQ(height, c.height) << c.what;
    const int decoded = CreateImageFromMemory(c.bytes.data(), c.bytes.size());
    ASSERT_NE(decoded, -1) << c.what;
    // This overwrites the header's answer, so the checks below judge the decoder's size on its
    // own.
    ASSERT_EQ(GetImageSize(decoded, &width, &height), 0);
    EXPECT_EQ(width, c.width) << c.what;
    EXPECT_EQ(height, c.height) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, PictureHeaderTest,
    ::testing::Values(Readable{"png", SolidPng(11, 5, 0xFF102030), 11, 5},
                      Readable{"gif", kGif5x3, 5, 3},
                      Readable{"gif on a larger screen", kGifOnLargerScreen, 5, 3},
                      Readable{"baseline jpeg", kJpeg7x4, 7, 4},
                      Readable{"progressive jpeg", kProgressiveJpeg7x4, 7, 4},
                      Readable{"24-bit bmp", kBmp6x2, 6, 2},
                      Readable{"32-bit bmp", Bmp(3, 2), 3, 2},
                      Readable{"top-down bmp", Bmp(3, -2), 3, 2}),
    [](const ::testing::TestParamInfo<Readable>& info) {
        std::string name;
        // GoogleTest wants letters, digits and underscores here: "24-bit bmp" becomes 24_bit_bmp.
        // The cast keeps isalnum defined for negative char values.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Works on a copy, so the source picture stays intact and calls can be nested to patch two fields.
// The four bytes from at must already exist.
Bytes WithBe32At(Bytes bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
    return bytes;
}

Bytes WithLe16At(Bytes bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<unsigned char>(value);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
    return bytes;
}

Bytes Cut(const Bytes& bytes, std::size_t size) { return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)); }

using PictureHeaderRefusalTest = MediaTest;

TEST_F(PictureHeaderRefusalTest, RefusesWhatNoDecoderShouldBeAskedFor) {
    const Bytes png = SolidPng(4, 4, 0xFFFFFFFF);
    // The GIF's first image descriptor starts after the colour table and
    // the graphic control extension ImageMagick writes.
    std::size_t descriptor = 0;
    // The GIF signature and screen descriptor fill the first 13 bytes. The search takes the first
    // 0x2C after them, so a replacement fixture must not have that byte in its colour table or
    // extension.
    for (std::size_t i = 13; i < kGif5x3.size(); ++i) {
        if (kGif5x3[i] == 0x2C) {
            descriptor = i;
            break;
        }
    }
    ASSERT_NE(descriptor, 0u);
    // In a PNG the width lies at 16 and the height at 20, after the signature, chunk length and
    // type; cutting at 20 therefore loses the height. In a GIF image descriptor they lie 5 and 7
    // bytes after the separator.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"png of 65535 x 65535", WithBe32At(WithBe32At(png, 16, 65535), 20, 65535)},
        {"png of width 0", WithBe32At(png, 16, 0)},
        {"png cut inside its header", Cut(png, 20)},
        {"gif image of 65535 x 65535", WithLe16At(WithLe16At(kGif5x3, descriptor + 5, 65535), descriptor + 7, 65535)},
        {"gif without an image", Cut(kGif5x3, descriptor)},
        {"bmp of 20000 x 20000", Bmp(20000, 20000, false)},
        {"bmp of width 0", Bmp(0, 4)},
        {"jpeg cut before its frame header", Cut(kJpeg7x4, 20)},
        {"no picture at all", Bytes{'h', 'e', 'l', 'l', 'o', '!'}},
        {"svg", Bytes{'<', 's', 'v', 'g', ' ', '/', '>'}},
    };
    for (const auto& c : cases) {
        int width = -1;
        int height = -1;
        EXPECT_FALSE(detail::ReadPictureHeader(c.bytes.data(), c.bytes.size(), &width, &height)) << c.what;
        // And the decoder is never asked.
        const long long decodes = PicturesDecoded();
        EXPECT_EQ(CreateImageFromMemory(c.bytes.data(), c.bytes.size()), -1) << c.what;
        EXPECT_EQ(PicturesDecoded(), decodes) << c.what;
    }
}

}  // namespace
}  // namespace sorivane::media::testing

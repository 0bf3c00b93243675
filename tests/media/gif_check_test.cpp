// GIF sizes are looked at before SDL_image decodes them: it allocates and
// fills a picture as large as a GIF asks (found by fuzzing save slots).
#include "media/detail/gif_header.h"

#include <gtest/gtest.h>

#include <string>

namespace sorivane::media::detail {
namespace {

std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A GIF87a screen, a global colour table of two entries when asked, an
// optional extension, then an image descriptor.
std::string Gif(unsigned screenW, unsigned screenH, unsigned imageW, unsigned imageH,
                bool colourTable, bool extension) {
    std::string gif = "GIF87a" + Le16(screenW) + Le16(screenH);
    gif += colourTable ? '\x80' : '\x00';
    gif += std::string("\0\0", 2);
    if (colourTable) gif += std::string(6, '\x7f');
    if (extension) gif += std::string("\x21\xf9\x04\x01\x02\x03\x04\x00", 8);
    gif += "\x2c" + Le16(0) + Le16(0) + Le16(imageW) + Le16(imageH) + std::string(1, '\0');
    return gif;
}

TEST(GifCheckTest, ScreenAndFirstImageMustBeWithinTheLimits) {
    struct Case {
        const char* what;
        std::string bytes;
        bool fits;
    };
    const Case cases[] = {
        {"a small picture", Gif(4, 4, 4, 4, true, true), true},
        // The fuzzed thumbnail: "GIF87a" then "\x89PNG" read as a screen of 20617x18254.
        {"a huge screen", Gif(20617, 18254, 4, 4, false, false), false},
        {"a huge image on a small screen", Gif(4, 4, 65535, 65535, true, true), false},
        {"too many pixels", Gif(4097, 4096, 4, 4, false, false), false},
        {"the most pixels allowed", Gif(4096, 4096, 4096, 4096, false, false), true},
        {"the widest allowed", Gif(16384, 1, 16384, 1, false, false), true},
        {"cut before the image", Gif(4, 4, 4, 4, true, true).substr(0, 20), true},
        // The decoder skips bytes that start no block, and so must the check.
        {"a huge image after stray bytes",
         "GIF89a" + Le16(4) + Le16(4) + std::string("\0\0\0junk", 7) + Gif(4, 4, 30000, 30000, false, false).substr(13),
         false},
        {"a huge second image after one 0 high",
         Gif(4, 4, 1092, 0, false, false) + std::string("\x02\x01\x00\x00", 4) + Gif(4, 4, 30000, 30000, false, false).substr(13),
         false},
        {"no GIF", "BM and more bytes", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GifFitsLimits(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
                  c.fits)
            << c.what;
    }
}

}  // namespace
}  // namespace sorivane::media::detail

// What a layer shows must be one "over" composition of what was drawn into
// it, with the layer's opacity, onto what lies below, however many render
// targets the pixels passed through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "media/image.h"
#include "media/screen.h"
#include "media/text.h"
#include "media_test_support.h"

namespace sorivane::media {
namespace {

using testing::Blue;
using testing::Bytes;
using testing::Green;
using testing::MediaTest;
using testing::Red;
using testing::SolidPng;

struct Rgb {
    double r, g, b;
};

// Straight-alpha "over" of colour c with alpha a (0..1) onto opaque below.
Rgb Over(Rgb c, double a, Rgb below) {
    return Rgb{c.r * a + below.r * (1 - a), c.g * a + below.g * (1 - a),
               c.b * a + below.b * (1 - a)};
}

constexpr std::uint32_t kBackground = 0xFF0F0E15;  // (15, 14, 21)
constexpr Rgb kBelow{15, 14, 21};
constexpr int kSize = 8;

class LayerBlendTest : public MediaTest {
protected:
    int Picture(const Bytes& bytes) {
        const int handle = CreateImageFromMemory(bytes.data(), bytes.size());
        EXPECT_GT(handle, 0);
        return handle;
    }

    // The back buffer filled with the background colour.
    void PaintBackground() {
        SetRenderTarget(kBackBuffer);
        SetBlendMode(BlendMode::None, 255);
        DrawImageStretched(0, 0, kScreenWidth, kScreenHeight, Picture(SolidPng(1, 1, kBackground)), 0);
    }

    // Draws the pictures into a fresh layer target, then the layer onto the
    // back buffer with the layer's opacity; gives the back buffer's pixel.
    std::uint32_t ThroughLayer(const std::vector<int>& pictures, int layerAlpha) {
        PaintBackground();
        const int layer = MakeRenderTarget(kSize, kSize, 1);
        EXPECT_GT(layer, 0);
        SetRenderTarget(layer);
        ClearScreen();
        SetBlendMode(BlendMode::Alpha, 255);
        for (int picture : pictures) DrawImageStretched(0, 0, kSize, kSize, picture, 1);
        SetRenderTarget(kBackBuffer);
        SetBlendMode(BlendMode::Alpha, layerAlpha);
        DrawImage(0, 0, layer, 1);
        SetBlendMode(BlendMode::None, 255);
        return ReadPixels(kBackBuffer, kSize / 2, kSize / 2, 1, 1)[0];
    }
};

// Every 8-bit blend on the way may round down by one step, so a colour may
// be off by about one step per blend; a picture blended twice is off by far
// more (4 to 13 for the window below, 14 for the pair).
void ExpectColour(std::uint32_t pixel, Rgb expected, int blends, const std::string& what) {
    const double steps = blends + 1.0;
    EXPECT_NEAR(Red(pixel), expected.r, steps) << what;
    EXPECT_NEAR(Green(pixel), expected.g, steps) << what;
    EXPECT_NEAR(Blue(pixel), expected.b, steps) << what;
}

TEST_F(LayerBlendTest, TranslucentPictureInALayerIsComposedOnce) {
    struct Case {
        int pictureAlpha;
        int layerAlpha;
    };
    const Case cases[] = {{0, 255},   {128, 255}, {199, 255}, {255, 255},
                          {0, 100},   {128, 100}, {199, 100}, {255, 100}, {199, 0}};
    const Rgb body{16, 24, 64};
    for (const Case& c : cases) {
        const std::uint32_t argb = static_cast<std::uint32_t>(c.pictureAlpha) << 24 | 0x101840;
        const int picture = Picture(SolidPng(2, 2, argb));
        const double alpha = c.pictureAlpha / 255.0 * c.layerAlpha / 255.0;
        ExpectColour(ThroughLayer({picture}, c.layerAlpha), Over(body, alpha, kBelow), 2,
                     "picture alpha " + std::to_string(c.pictureAlpha) + ", layer alpha " +
                         std::to_string(c.layerAlpha));
    }
    // The window that showed the fault: (16,24,64) at 199 over (15,14,21).
    const int window = Picture(SolidPng(2, 2, 0xC7101840));
    const std::uint32_t shown = ThroughLayer({window}, 255);
    EXPECT_NEAR(Red(shown), 16, 2);
    EXPECT_NEAR(Green(shown), 21, 2);
    EXPECT_NEAR(Blue(shown), 54, 2);
}

TEST_F(LayerBlendTest, InnerPictureOverAWindowInTheSameLayer) {
    const Rgb window{16, 24, 64};
    const Rgb inner{240, 200, 10};
    for (int layerAlpha : {255, 160}) {
        const int back = Picture(SolidPng(2, 2, 0xC7101840));   // alpha 199
        const int front = Picture(SolidPng(2, 2, 0x80F0C80A));  // alpha 128
        // One composition of the pair, straight alpha, then over the background.
        const double a1 = 199 / 255.0;
        const double a2 = 128 / 255.0;
        const double pairAlpha = a2 + a1 * (1 - a2);
        const Rgb pair{(inner.r * a2 + window.r * a1 * (1 - a2)) / pairAlpha,
                       (inner.g * a2 + window.g * a1 * (1 - a2)) / pairAlpha,
                       (inner.b * a2 + window.b * a1 * (1 - a2)) / pairAlpha};
        ExpectColour(ThroughLayer({back, front}, layerAlpha),
                     Over(pair, pairAlpha * layerAlpha / 255.0, kBelow), 3,
                     "layer alpha " + std::to_string(layerAlpha));
    }
}

TEST_F(LayerBlendTest, TextInALayerLooksLikeTextDrawnStraightOntoTheScreen) {
    // Anti-aliased glyph edges are translucent; through a layer they must
    // come out as they do when drawn directly.
    constexpr int kW = 120;
    constexpr int kH = 40;
    const char* text = "Ag\x82\xa0";  // "Agあ"
    for (int layerAlpha : {255, 128}) {
        PaintBackground();
        SetBlendMode(BlendMode::Alpha, layerAlpha);
        DrawText(4, 4, text, 0xF0E0A0, kDefaultFont, 0x000000);
        SetBlendMode(BlendMode::None, 255);
        const std::vector<std::uint32_t> direct = ReadPixels(kBackBuffer, 0, 0, kW, kH);

        PaintBackground();
        const int layer = MakeRenderTarget(kW, kH, 1);
        ASSERT_GT(layer, 0);
        SetRenderTarget(layer);
        ClearScreen();
        SetBlendMode(BlendMode::Alpha, 255);
        DrawText(4, 4, text, 0xF0E0A0, kDefaultFont, 0x000000);
        SetRenderTarget(kBackBuffer);
        SetBlendMode(BlendMode::Alpha, layerAlpha);
        DrawImage(0, 0, layer, 1);
        SetBlendMode(BlendMode::None, 255);
        const std::vector<std::uint32_t> layered = ReadPixels(kBackBuffer, 0, 0, kW, kH);

        int inked = 0;
        for (std::size_t i = 0; i < direct.size(); ++i) {
            if ((direct[i] & 0xFFFFFF) != (kBackground & 0xFFFFFF)) ++inked;
            ASSERT_NEAR(Red(layered[i]), Red(direct[i]), 3) << "pixel " << i << " alpha " << layerAlpha;
            ASSERT_NEAR(Green(layered[i]), Green(direct[i]), 3) << "pixel " << i;
            ASSERT_NEAR(Blue(layered[i]), Blue(direct[i]), 3) << "pixel " << i;
        }
        EXPECT_GT(inked, 50);  // the text was drawn at all
    }
}

}  // namespace
}  // namespace sorivane::media

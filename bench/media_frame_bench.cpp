// What one frame of the media layer costs, headless and unpaced: composing
// full-screen layers, and drawing message text through the glyph cache.
#include <benchmark/benchmark.h>

#include "headless_main.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "media/encoded_media.h"
#include "media/image.h"
#include "media/screen.h"
#include "media/text.h"
#include "platform/sjis.h"

namespace {

using namespace sorivane;

constexpr int kLayers = 10;

// An 800x600 picture whose alpha runs through every value, so that most
// pixels need a real blend rather than a copy or a skip.
std::vector<unsigned char> LayerPicture(int seed) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(media::kScreenWidth) * media::kScreenHeight);
    for (int y = 0; y < media::kScreenHeight; ++y) {
        for (int x = 0; x < media::kScreenWidth; ++x) {
            const std::uint32_t alpha = static_cast<std::uint32_t>(x + y + seed * 25) & 0xFF;
            argb[static_cast<std::size_t>(y * media::kScreenWidth + x)] =
                (alpha << 24) | (static_cast<std::uint32_t>(seed * 20) << 16) |
                (static_cast<std::uint32_t>(x & 0xFF) << 8) | static_cast<std::uint32_t>(y & 0xFF);
        }
    }
    return media::testing::MakePng(media::kScreenWidth, media::kScreenHeight, argb);
}

// One frame as the main loop runs it: messages, clear, ten layers, flip.
// `moving` shifts the top layer by a pixel every frame, so that each frame
// differs and is composed and presented; otherwise the frames are equal and
// only the first is presented (an idle scene).
void RunFrames(benchmark::State& state, bool moving) {
    std::vector<int> layers;
    for (int i = 0; i < kLayers; ++i) {
        const auto png = LayerPicture(i);
        layers.push_back(media::CreateImageFromMemory(png.data(), png.size()));
    }
    int frame = 0;
    for (auto _ : state) {
        media::ProcessMessages();
        media::SetRenderTarget(media::kBackBuffer);
        media::ClearScreen();
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const int x = moving && i + 1 == layers.size() ? frame % 2 : 0;
            media::SetBlendMode(media::BlendMode::Alpha, 255);
            media::DrawImage(x, 0, layers[i], 1);
        }
        media::FlipScreen();
        ++frame;
    }
    for (int layer : layers) media::DeleteHandle(layer);
}

void BM_FrameWithTenLayers(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_FrameWithTenLayers)->Unit(benchmark::kMillisecond);

void BM_UnchangedFrameWithTenLayers(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_UnchangedFrameWithTenLayers)->Unit(benchmark::kMillisecond);

// 400 characters of a message, one DrawText per character on a 24-pixel
// grid, as the message window draws them every frame.
void BM_MessageText400Characters(benchmark::State& state) {
    const std::string line = platform::Utf8ToSjis("「今日はいい天気ですね」とAliceは言った。Score 12345!");
    std::vector<std::string> characters;
    while (characters.size() < 400) {
        for (std::size_t i = 0; i < line.size() && characters.size() < 400;) {
            const std::size_t n = platform::IsSjisLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
            characters.push_back(line.substr(i, n));
            i += n;
        }
    }
    const std::string face = platform::Utf8ToSjis("07やさしさゴシック");
    const int font = media::CreateFont(face.c_str(), 26, 8, media::kFontTypeAntialias8x8, 1);
    const int window = media::MakeRenderTarget(media::kScreenWidth, media::kScreenHeight, 1);
    for (auto _ : state) {
        media::SetRenderTarget(window);
        media::ClearScreen();
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const int column = static_cast<int>(i % 30);
            const int row = static_cast<int>(i / 30);
            media::DrawText(40 + 24 * column, 29 + 29 * row, characters[i].c_str(), 0xFFFFFF, font, 0);
        }
        media::SetRenderTarget(media::kBackBuffer);
        // Reading one pixel makes the renderer finish the queued drawing.
        benchmark::DoNotOptimize(media::ReadPixels(window, 0, 0, 1, 1));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(characters.size()));
    media::DeleteFont(font);
    media::DeleteHandle(window);
}
BENCHMARK(BM_MessageText400Characters)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return sorivane::bench::RunHeadlessBenchmarks(argc, argv); }

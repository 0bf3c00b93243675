// Pictures filed from a pack: decoded when drawn or looked ahead for,
// dropped and decoded again under the budget, and safe against a pack that
// changes under the player.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "media/image.h"
#include "media/input.h"
#include "media/screen.h"
#include "media_test_support.h"
#include "platform/read_only_file.h"

namespace sorivane::media::testing {
namespace {

constexpr int kSide = 40;
constexpr long long kPictureBytes = kSide * kSide * 4;
const std::uint32_t kColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};

class PackPictureTest : public MediaTest {
protected:
    // Writes the entries one after another into a file, maps it and files
    // a picture for each; the handles follow the entries. Each pack has a
    // folder of its own: Windows cannot delete one a picture still reads.
    std::vector<int> FilePack(const std::vector<Bytes>& entries) {
        path_ = ScratchDir("pack" + std::to_string(++packs_)) + "/img.mxf";
        std::ofstream out(path_, std::ios::binary);
        std::size_t offset = 0;
        std::vector<std::pair<std::size_t, std::size_t>> places;
        for (const Bytes& entry : entries) {
            out.write(reinterpret_cast<const char*>(entry.data()), static_cast<std::streamsize>(entry.size()));
            places.emplace_back(offset, entry.size());
            offset += entry.size();
        }
        out.close();
        auto pack = platform::ReadOnlyFile::Open(path_);
        EXPECT_NE(pack, nullptr);
        std::vector<int> handles;
        for (std::size_t i = 0; i < places.size(); ++i) {
            handles.push_back(CreateImageFromPack(pack, places[i].first, places[i].second, "p" + std::to_string(i) + ".png"));
        }
        return handles;
    }
    std::vector<int> ThreeColours() {
        std::vector<Bytes> entries;
        for (std::uint32_t colour : kColours) entries.push_back(SolidPng(kSide, kSide, colour));
        return FilePack(entries);
    }
    static std::uint32_t PixelAt(int x, int y) { return ReadPixels(kBackBuffer, x, y, 1, 1)[0]; }
    // One frame that shows `handle` at the top left corner; what it shows there.
    static std::uint32_t FrameShowing(int handle) {
        ProcessMessages();
        ClearScreen();
        SetBlendMode(BlendMode::Alpha, 255);
        DrawImage(0, 0, handle, 1);
        return PixelAt(kSide / 2, kSide / 2);
    }

    std::string path_;
    int packs_ = 0;
};

TEST_F(PackPictureTest, TheSizeComesFromTheHeaderAndThePixelsWhenFirstDrawn) {
    const long long before = PicturesDecoded();
    const std::vector<int> pictures = ThreeColours();
    int width = 0;
    int height = 0;
    ASSERT_EQ(GetImageSize(pictures[1], &width, &height), 0);
    EXPECT_EQ(width, kSide);
    EXPECT_EQ(height, kSide);
    EXPECT_EQ(PicturesDecoded(), before);
    EXPECT_EQ(DecodedPictureBytes(), 0);
    EXPECT_EQ(FrameShowing(pictures[1]), kColours[1]);
    EXPECT_EQ(PicturesDecoded(), before + 1);
    EXPECT_EQ(DecodedPictureBytes(), kPictureBytes);
}

// Kept beyond the budget while drawn, a picture still goes once it falls
// out of use, though nothing new is decoded to set a trim going.
TEST_F(PackPictureTest, APictureKeptWhileDrawnGoesLaterWithNothingNewDecoded) {
    const std::vector<int> pictures = ThreeColours();
    EXPECT_EQ(FrameShowing(pictures[0]), kColours[0]);
    SetPictureBudget(0);
    EXPECT_EQ(FrameShowing(pictures[0]), kColours[0]);
    EXPECT_EQ(DecodedPictureBytes(), kPictureBytes);
    for (int frame = 0; frame < 3; ++frame) {
        ProcessMessages();
        ClearScreen();
    }
    EXPECT_EQ(DecodedPictureBytes(), 0);
}

TEST_F(PackPictureTest, AHeaderThatCannotBeReadIsNotFiled) {
    Bytes cut = SolidPng(kSide, kSide, kColours[0]);
    cut.resize(20);
    const std::vector<int> pictures = FilePack({cut, Bytes{'n', 'o', 'n', 'e'}});
    EXPECT_EQ(pictures, (std::vector<int>{-1, -1}));
}

// The size is read from the entry's first bytes; a JPEG whose frame header
// comes after large metadata is read further, and one cut short before it
// is refused as before.
TEST_F(PackPictureTest, AFrameHeaderFarIntoTheEntryIsStillFound) {
    const auto jpeg = [](std::size_t metadata, bool withFrame) {
        Bytes bytes{0xFF, 0xD8, 0xFF, 0xE1};
        const std::size_t length = metadata + 2;
        bytes.push_back(static_cast<unsigned char>(length >> 8));
        bytes.push_back(static_cast<unsigned char>(length & 0xFF));
        bytes.resize(bytes.size() + metadata, 'm');
        if (withFrame) {
            // SOF0: length 11, precision 8, height 30, width 50, one component.
            for (unsigned char b : {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x1E, 0x00, 0x32, 0x01, 0x01, 0x11, 0x00}) {
                bytes.push_back(b);
            }
        }
        return bytes;
    };
    const std::vector<int> pictures =
        FilePack({jpeg(100, true), jpeg(20000, true), jpeg(20000, false), SolidPng(kSide, kSide, kColours[0])});
    ASSERT_EQ(pictures.size(), 4u);
    for (int i : {0, 1}) {
        int width = 0;
        int height = 0;
        ASSERT_EQ(GetImageSize(pictures[static_cast<std::size_t>(i)], &width, &height), 0) << i;
        EXPECT_EQ(width, 50) << i;
        EXPECT_EQ(height, 30) << i;
    }
    EXPECT_EQ(pictures[2], -1);
    EXPECT_NE(pictures[3], -1);
}

// Frames showing the three pictures in turn, twice round, look the same
// whatever the budget; only the number of decodes differs.
TEST_F(PackPictureTest, EveryBudgetShowsTheSamePixels) {
    const struct {
        const char* what;
        long long budget;
        long long decodes;        // over the six frames
        long long mostHeldBytes;  // at the end of any frame
    } cases[] = {
        {"room for all", kDefaultPictureBudget, 3, 3 * kPictureBytes},
        {"room for one", kPictureBytes, 6, 2 * kPictureBytes},
        {"smaller than one picture", 1, 6, 2 * kPictureBytes},
        {"none", 0, 6, 2 * kPictureBytes},
    };
    for (const auto& c : cases) {
        SetPictureBudget(c.budget);
        const std::vector<int> pictures = ThreeColours();
        const long long before = PicturesDecoded();
        for (int frame = 0; frame < 6; ++frame) {
            EXPECT_EQ(FrameShowing(pictures[frame % 3]), kColours[frame % 3]) << c.what << ", frame " << frame;
            EXPECT_LE(DecodedPictureBytes(), c.mostHeldBytes) << c.what << ", frame " << frame;
        }
        EXPECT_EQ(PicturesDecoded() - before, c.decodes) << c.what;
        for (int picture : pictures) DeleteHandle(picture);
    }
}

TEST_F(PackPictureTest, PicturesLookedAheadForAreDecodedBeforeTheyAreDrawn) {
    const std::vector<int> pictures = ThreeColours();
    const long long before = PicturesDecoded();
    LookAheadImages({pictures[2], pictures[0]});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (DecodedPictureBytes() < 2 * kPictureBytes && std::chrono::steady_clock::now() < deadline) {
        ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(DecodedPictureBytes(), 2 * kPictureBytes);
    EXPECT_EQ(PicturesDecoded(), before + 2);
    // Drawing them decodes nothing more, and the look-ahead keeps them
    // whatever the budget.
    SetPictureBudget(0);
    EXPECT_EQ(FrameShowing(pictures[2]), kColours[2]);
    EXPECT_EQ(FrameShowing(pictures[0]), kColours[0]);
    EXPECT_EQ(PicturesDecoded(), before + 2);
}

// When the screen rests (a frame that changes nothing), pictures it does
// not show and the look-ahead does not want let go of their pixels down to
// a quarter of the budget, however much room the whole budget has; shown
// again, they are decoded again.
TEST_F(PackPictureTest, AtRestOnlyTheShownAndTheLookedAheadKeepTheirPixels) {
    SetPictureBudget(4 * kPictureBytes);  // a quarter: one picture, shown and looked ahead for aside
    const std::vector<int> pictures = ThreeColours();
    LookAheadImages({pictures[2]});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (DecodedPictureBytes() < kPictureBytes && std::chrono::steady_clock::now() < deadline) {
        ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto presentShowing = [](int handle) {
        const std::uint32_t shown = FrameShowing(handle);
        FlipScreen();
        return shown;
    };
    EXPECT_EQ(presentShowing(pictures[0]), kColours[0]);
    EXPECT_EQ(presentShowing(pictures[1]), kColours[1]);
    EXPECT_EQ(DecodedPictureBytes(), 3 * kPictureBytes);
    EXPECT_EQ(presentShowing(pictures[1]), kColours[1]);  // the same frame again: the screen rests
    EXPECT_EQ(DecodedPictureBytes(), 2 * kPictureBytes);
    const long long before = PicturesDecoded();
    EXPECT_EQ(presentShowing(pictures[1]), kColours[1]);
    EXPECT_EQ(presentShowing(pictures[2]), kColours[2]);
    EXPECT_EQ(PicturesDecoded(), before);
    EXPECT_EQ(presentShowing(pictures[0]), kColours[0]);
    EXPECT_EQ(PicturesDecoded(), before + 1);
}

TEST_F(PackPictureTest, ALookAheadBeyondTheBudgetWaitsForTheDraw) {
    const std::vector<int> pictures = ThreeColours();
    SetPictureBudget(kPictureBytes / 2);
    const long long before = PicturesDecoded();
    LookAheadImages({pictures[0]});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ProcessMessages();
    EXPECT_EQ(PicturesDecoded(), before);
    EXPECT_EQ(FrameShowing(pictures[0]), kColours[0]);
}

TEST_F(PackPictureTest, ADamagedBodyDrawsNothingAndIsReportedOnce) {
    Bytes damaged = SolidPng(kSide, kSide, kColours[0]);
    // Past the header: the image data no longer inflates.
    for (std::size_t i = 60; i < damaged.size() - 20; ++i) damaged[i] ^= 0x5A;
    const std::vector<int> pictures = FilePack({damaged, SolidPng(kSide, kSide, kColours[1])});
    ASSERT_NE(pictures[0], -1);
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(FrameShowing(pictures[0]) & 0xFFFFFF, 0u);
    LookAheadImages({pictures[0]});
    EXPECT_EQ(FrameShowing(pictures[1]), kColours[1]);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("\"p0.png\""), std::string::npos) << report;
    EXPECT_EQ(report.find("p0.png"), report.rfind("p0.png")) << report;
    EXPECT_EQ(report.find("p1.png"), std::string::npos) << report;
}

TEST_F(PackPictureTest, APackCutShortWhileInUseDrawsNothingAndIsReportedOnce) {
    const std::vector<int> pictures = ThreeColours();
    SetPictureBudget(0);
    EXPECT_EQ(FrameShowing(pictures[0]), kColours[0]);
    // Cut inside the first picture: every entry is gone or incomplete.
    std::filesystem::resize_file(path_, 30);
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(FrameShowing(pictures[2]) & 0xFFFFFF, 0u);
        // The first one's pixels went under the budget; it cannot come back either.
        EXPECT_EQ(FrameShowing(pictures[1]) & 0xFFFFFF, 0u);
    }
    LookAheadImages({pictures[0]});
    ProcessMessages();
    const std::string report = ::testing::internal::GetCapturedStderr();
    for (const char* name : {"p1.png", "p2.png"}) {
        EXPECT_NE(report.find(name), std::string::npos) << report;
        EXPECT_EQ(report.find(name), report.rfind(name)) << report;
    }
}

// Same length, other bytes under the mapping: no picture is a PNG any more,
// so each draws nothing, frame after frame, and is reported once by name.
TEST_F(PackPictureTest, APackRewrittenInPlaceDrawsNothingAndIsReportedOnce) {
    const std::vector<int> pictures = ThreeColours();
    {
        const auto size = std::filesystem::file_size(path_);
        std::ofstream out(path_, std::ios::binary | std::ios::in);
        const std::string noise(size, '\x7F');
        out.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 2; ++frame) {
        for (int picture : pictures) EXPECT_EQ(FrameShowing(picture) & 0xFFFFFF, 0u) << "frame " << frame;
    }
    const std::string report = ::testing::internal::GetCapturedStderr();
    for (const char* name : {"p0.png", "p1.png", "p2.png"}) {
        EXPECT_NE(report.find(name), std::string::npos) << report;
        EXPECT_EQ(report.find(name), report.rfind(name)) << report;
    }
}

TEST_F(PackPictureTest, SwitchingScreenModesDecodesNothingAgain) {
    const std::vector<int> pictures = ThreeColours();
    for (int picture : pictures) FrameShowing(picture);
    const long long before = PicturesDecoded();
    SetWindowMode(0);
    ProcessMessages();
    SetWindowMode(1);
    ProcessMessages();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FrameShowing(pictures[i]), kColours[i]);
    EXPECT_EQ(PicturesDecoded(), before);
}

TEST_F(PackPictureTest, ALayerShowingAPictureAsItIsHasNoRenderTargetUntilDrawnInto) {
    const std::vector<int> pictures = ThreeColours();
    const int translucent = FilePack({SolidPng(kSide, kSide, 0x80FF0000)})[0];
    const int layer = MakeRenderTarget(kSide, kSide, 1);
    ASSERT_NE(layer, -1);
    EXPECT_EQ(LiveRenderTargets(), 0);
    ASSERT_EQ(ShowPictureOnTarget(layer, pictures[0]), 0);
    EXPECT_EQ(FrameShowing(layer), kColours[0]);
    EXPECT_EQ(LiveRenderTargets(), 0);

    // Drawn into: now it has pixels, and they begin with the picture.
    ASSERT_EQ(SetRenderTarget(layer), 0);
    DrawImageStretched(0, 0, kSide / 4, kSide / 4, pictures[2], 1);
    SetRenderTarget(kBackBuffer);
    EXPECT_EQ(LiveRenderTargets(), 1);
    EXPECT_EQ(FrameShowing(layer), kColours[0]);
    EXPECT_EQ(PixelAt(1, 1), kColours[2]);

    // Shown over again, it gives its pixels back.
    ShowPictureOnTarget(layer, pictures[1]);
    EXPECT_EQ(LiveRenderTargets(), 0);
    EXPECT_EQ(FrameShowing(layer), kColours[1]);

    // A translucent picture shown at half opacity over blue looks the same
    // as its render target would.
    ShowPictureOnTarget(layer, translucent);
    auto overBlue = [&] {
        ProcessMessages();
        ClearScreen();
        SetBlendMode(BlendMode::Alpha, 255);
        DrawImage(0, 0, pictures[2], 1);
        SetBlendMode(BlendMode::Alpha, 128);
        DrawImage(0, 0, layer, 1);
        SetBlendMode(BlendMode::Alpha, 255);
        return PixelAt(kSide / 2, kSide / 2);
    };
    const std::uint32_t shown = overBlue();
    SetRenderTarget(layer);
    SetRenderTarget(kBackBuffer);
    EXPECT_EQ(LiveRenderTargets(), 1);
    const std::uint32_t drawnIn = overBlue();
    EXPECT_NEAR(Red(shown), Red(drawnIn), 1);
    EXPECT_NEAR(Blue(shown), Blue(drawnIn), 1);
    EXPECT_NEAR(Red(shown), 64, 3);

    // A picture deleted while shown stays on the layer.
    ShowPictureOnTarget(layer, pictures[1]);
    DeleteHandle(pictures[1]);
    EXPECT_EQ(FrameShowing(layer), kColours[1]);
}

}  // namespace
}  // namespace sorivane::media::testing

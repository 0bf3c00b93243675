/*
 * Runs the image calls on small pictures encoded on the spot and judges them by reading pixels
 * back as ARGB values. A test turns PNG bytes into a handle, draws that on the back buffer or a
 * render target, and compares single pixels, sizes or saved BMP bytes. The selected target, blend
 * mode and loading mode persist between calls, so the order of the steps matters. The last tests
 * repeat loading with workers decoding in the background, where bytes that cannot be decoded still
 * get a handle and end as an empty picture instead of giving -1.
 */
#include "media/image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "media/screen.h"
#include "media_test_support.h"

namespace sorivane::media {
namespace {

using testing::Alpha;
using testing::Blue;
using testing::Bytes;
using testing::Green;
using testing::MakePng;
using testing::MediaTest;
using testing::Red;
using testing::SolidPng;

class MediaImageTest : public MediaTest {
protected:
    // The check does not stop the test: on a failed load the handle is still returned and the
    // later checks run with it.
    int Picture(const Bytes& bytes) {
        const int handle = CreateImageFromMemory(bytes.data(), bytes.size());
        EXPECT_GT(handle, 0);
        return handle;
    }
    // Indexing the result is valid even for an unknown handle or a point outside, because
    // ReadPixels still returns as many values as were asked for. Such a read gives 0, the same as
    // a transparent pixel.
    std::uint32_t PixelAt(int handle, int x, int y) { return ReadPixels(handle, x, y, 1, 1)[0]; }
};

TEST_F(MediaImageTest, PictureWithAlphaDrawnIntoRenderTargetReadsBack) {
    // Left pixel opaque red, right pixel half-transparent green.
    const Bytes png = MakePng(2, 1, {0xFFFF0000, 0x8000FF00});
    const int picture = Picture(png);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(picture, &w, &h), 0);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);

    const int target = MakeRenderTarget(4, 4, 1);
    ASSERT_GT(target, 0);
    ASSERT_EQ(SetRenderTarget(target), 0);
    // The picture is two pixels wide, so it covers (1, 2) and (2, 2) and leaves the rest of the
    // target untouched.
    DrawImage(1, 2, picture, 1);
    SetRenderTarget(kBackBuffer);

    EXPECT_EQ(PixelAt(target, 1, 2), 0xFFFF0000u);
    const std::uint32_t green = PixelAt(target, 2, 2);
    // Source alpha 0x80 over nothing stays 128, and green becomes 255 * 128 / 255 = 128. The
    // target therefore holds colour already multiplied by alpha. The margin of 2 allows for
    // rounding.
    EXPECT_NEAR(Alpha(green), 128, 2);
    EXPECT_NEAR(Green(green), 128, 2);  // blended over transparent black
    EXPECT_EQ(PixelAt(target, 0, 0), 0u);
    EXPECT_EQ(PixelAt(target, 3, 3), 0u);
}

TEST_F(MediaImageTest, BlendOpacityScalesTheDraw) {
    const int white = Picture(SolidPng(4, 4, 0xFFFFFFFF));
    ClearScreen();
    // An opacity of 128 out of 255 turns opaque white over black into 255 * 128 / 255 = 128 in
    // each channel.
    SetBlendMode(BlendMode::Alpha, 128);
    DrawImage(0, 0, white, 1);
    SetBlendMode(BlendMode::Alpha, 255);
    // This draw covers columns 2 to 5. Column 0 keeps the half-strength result alone, while column
    // 3 lies under both draws and must end fully white.
    DrawImage(2, 0, white, 1);
    const std::uint32_t half = PixelAt(kBackBuffer, 0, 0);
    EXPECT_NEAR(Red(half), 128, 2);
    EXPECT_NEAR(Blue(half), 128, 2);
    EXPECT_EQ(PixelAt(kBackBuffer, 3, 0) & 0xFFFFFF, 0xFFFFFFu);

    // Without alpha blending the opacity does not apply.
    ClearScreen();
    SetBlendMode(BlendMode::None, 128);
    DrawImage(0, 0, white, 1);
    EXPECT_EQ(PixelAt(kBackBuffer, 0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(MediaImageTest, TransparentFlagDecidesWhetherAlphaIsUsed) {
    // Alpha is 0 but the red channel is full, so the flag alone decides: with 1 the draw leaves
    // the black screen, with 0 the stored colour is copied.
    const int clearRed = Picture(SolidPng(2, 2, 0x00FF0000));
    ClearScreen();
    DrawImage(0, 0, clearRed, 1);
    EXPECT_EQ(PixelAt(kBackBuffer, 0, 0) & 0xFFFFFF, 0u);
    DrawImage(0, 0, clearRed, 0);
    EXPECT_EQ(PixelAt(kBackBuffer, 0, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(MediaImageTest, StretchedDrawFillsTheCornersGiven) {
    // 2x2: red, green / blue, white.
    const int quad = Picture(MakePng(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
    ClearScreen();
    // The second corner is exclusive: columns 10 to 49 and rows 20 to 39 are filled. Each source
    // pixel becomes a block of 20x10, with the seams at x = 30 and y = 30. The samples lie near
    // the outer corners, away from any mixing at the seams, and column 50 and row 40 must stay
    // black.
    DrawImageStretched(10, 20, 50, 40, quad, 1);
    EXPECT_EQ(PixelAt(kBackBuffer, 11, 21) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(PixelAt(kBackBuffer, 48, 21) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(PixelAt(kBackBuffer, 11, 38) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(PixelAt(kBackBuffer, 48, 38) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(PixelAt(kBackBuffer, 9, 21) & 0xFFFFFF, 0u);
    EXPECT_EQ(PixelAt(kBackBuffer, 50, 21) & 0xFFFFFF, 0u);
    EXPECT_EQ(PixelAt(kBackBuffer, 11, 40) & 0xFFFFFF, 0u);
}

TEST_F(MediaImageTest, ClearScreenMakesTargetsTransparentAndTheBackBufferBlack) {
    const int white = Picture(SolidPng(8, 8, 0xFFFFFFFF));
    const int target = MakeRenderTarget(8, 8, 1);
    // A new target has to read as transparent before anything has been drawn into it or cleared
    // it.
    EXPECT_EQ(ReadPixels(target, 0, 0, 8, 8), std::vector<std::uint32_t>(64, 0u));
    SetRenderTarget(target);
    DrawImage(0, 0, white, 1);
    EXPECT_EQ(PixelAt(target, 4, 4), 0xFFFFFFFFu);
    ClearScreen();
    EXPECT_EQ(ReadPixels(target, 0, 0, 8, 8), std::vector<std::uint32_t>(64, 0u));

    SetRenderTarget(kBackBuffer);
    DrawImage(0, 0, white, 1);
    ClearScreen();
    // The whole value is compared here, alpha included: the back buffer clears to opaque black,
    // where a target clears to 0.
    EXPECT_EQ(ReadPixels(kBackBuffer, 0, 0, 8, 8), std::vector<std::uint32_t>(64, 0xFF000000u));
}

TEST_F(MediaImageTest, RenderTargetsAreSelectedOnlyWhenTheyAreTargets) {
    const int picture = Picture(SolidPng(2, 2, 0xFFFFFFFF));
    const int target = MakeRenderTarget(2, 2, 1);
    // One handle is a real picture but no target, the other names nothing. Both are refused, and
    // the selection stays where it was.
    EXPECT_EQ(SetRenderTarget(picture), -1);
    EXPECT_EQ(SetRenderTarget(12345), -1);
    EXPECT_EQ(CurrentRenderTarget(), kBackBuffer);
    EXPECT_EQ(SetRenderTarget(target), 0);
    EXPECT_EQ(CurrentRenderTarget(), target);
    // Deleting the selected target falls back to the back buffer.
    DeleteHandle(target);
    EXPECT_EQ(CurrentRenderTarget(), kBackBuffer);
    // Clearing after the deletion shows that the fallback is a usable target and not just a
    // changed number.
    EXPECT_EQ(ClearScreen(), 0);
}

TEST_F(MediaImageTest, TargetsOfImpossibleSizesGiveMinusOne) {
    // The software renderer would otherwise try to allocate 40 GB.
    EXPECT_EQ(MakeRenderTarget(100000, 100000, 1), -1);
    // An empty side or a negative one is refused before any size in bytes could be worked out from
    // it.
    EXPECT_EQ(MakeRenderTarget(0, 10, 1), -1);
    EXPECT_EQ(MakeRenderTarget(10, -1, 1), -1);
    EXPECT_GT(MakeRenderTarget(1, 1, 1), 0);
}

TEST_F(MediaImageTest, TargetsAreHeldToTheLargestSideAndTheBudget) {
    // A script's "DX"/"DY" of 16384 would make a 1 GiB target.
    EXPECT_EQ(MakeRenderTarget(16384, 16384, 1), -1);
    // This target would need few bytes, so the limit on a side must hold by itself, apart from the
    // budget.
    EXPECT_EQ(MakeRenderTarget(kLargestTargetSide + 1, 1, 1), -1);
    const int widest = MakeRenderTarget(kLargestTargetSide, 1, 1);
    EXPECT_GT(widest, 0);

    DeleteHandle(widest);

    // Targets of 4096x4096 (64 MiB each) cost nothing until they have
    // pixels: more than the budget would hold can be made.
    const long long each = 4LL * kLargestTargetSide * kLargestTargetSide;
    std::vector<int> made;
    // Counting up to and including twice the budget makes more targets than can get pixels, so the
    // selecting loop below ends at a refusal and not because it ran out of handles.
    for (long long declared = 0; declared <= 2 * kRenderTargetBudget; declared += each) {
        made.push_back(MakeRenderTarget(kLargestTargetSide, kLargestTargetSide, 1));
        ASSERT_GT(made.back(), 0);
    }
    // Their pixels are given only until the budget is spent.
    std::size_t given = 0;
    while (given < made.size() && SetRenderTarget(made[given]) == 0) ++given;
    ASSERT_EQ(SetRenderTarget(kBackBuffer), 0);
    // Equality means that the target which exactly fills the budget is still given its pixels, and
    // only the next one is refused.
    EXPECT_EQ(static_cast<long long>(given) * each, kRenderTargetBudget);
    // Making a target charges nothing, but it is refused when its pixels could not fit in what is
    // left. With the budget spent, even 16x16, which is 1 KiB, is too much.
    EXPECT_EQ(MakeRenderTarget(16, 16, 1), -1);
    // A target made smaller frees its share; growing past the budget fails.
    ASSERT_EQ(ResizeRenderTarget(made[0], 16, 16), 0);
    // Shrinking the first target leaves 64 MiB less 1 KiB free. This one is 16 columns or rows
    // short of full size, which saves 4 * 4096 * 16 = 256 KiB, so it fits.
    const int almost = MakeRenderTarget(kLargestTargetSide, kLargestTargetSide - 16, 1);
    ASSERT_GT(almost, 0);
    EXPECT_EQ(SetRenderTarget(almost), 0);
    ASSERT_EQ(SetRenderTarget(kBackBuffer), 0);
    // Only about 255 KiB remains, so neither growing the first target back nor giving pixels to
    // one that has none can succeed.
    EXPECT_EQ(ResizeRenderTarget(made[0], kLargestTargetSide, kLargestTargetSide), -1);
    EXPECT_EQ(SetRenderTarget(made[given]), -1);
    DeleteHandle(almost);
    DeleteHandle(made[0]);
    // Deleting both frees room for a whole target again. The same handle that was refused twice
    // now gets its pixels, so a refusal does not spoil it.
    EXPECT_EQ(SetRenderTarget(made[given]), 0);
    ASSERT_EQ(SetRenderTarget(kBackBuffer), 0);
}

TEST_F(MediaImageTest, ResizedTargetKeepsItsHandle) {
    const int target = MakeRenderTarget(4, 4, 1);
    const int red = Picture(SolidPng(1, 1, 0xFFFF0000));
    ASSERT_EQ(SetRenderTarget(target), 0);
    DrawImageStretched(0, 0, 4, 4, red, 1);
    // The target is still selected while its texture is replaced, so the selection must follow the
    // handle and not the old texture.
    ASSERT_EQ(ResizeRenderTarget(target, 9, 3), 0);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(target, &w, &h), 0);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(PixelAt(target, 1, 1), 0u);  // cleared
    // Still the current target: drawing lands in the new texture.
    DrawImageStretched(0, 0, 9, 3, red, 1);
    SetRenderTarget(kBackBuffer);
    EXPECT_EQ(PixelAt(target, 8, 2), 0xFFFF0000u);

    // Refused sizes keep the handle and its size, cleared.
    EXPECT_EQ(ResizeRenderTarget(target, 0, 3), -1);
    EXPECT_EQ(ResizeRenderTarget(target, 100000, 100000), -1);
    ASSERT_EQ(GetImageSize(target, &w, &h), 0);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(PixelAt(target, 8, 2), 0u);
    EXPECT_EQ(ResizeRenderTarget(red, 2, 2), -1);  // no render target
}

TEST_F(MediaImageTest, ReadPixelsOutsideThePictureGivesZero) {
    const int picture = Picture(SolidPng(2, 2, 0xFF112233));
    // The block starts one pixel up and left of the picture. Index 0 is therefore (-1, -1), index
    // 4 is (0, 0) and index 8 is (1, 1).
    const std::vector<std::uint32_t> pixels = ReadPixels(picture, -1, -1, 3, 3);
    ASSERT_EQ(pixels.size(), 9u);
    EXPECT_EQ(pixels[0], 0u);
    EXPECT_EQ(pixels[4], 0xFF112233u);
    EXPECT_EQ(pixels[8], 0xFF112233u);
    EXPECT_EQ(ReadPixels(9999, 0, 0, 2, 1), std::vector<std::uint32_t>(2, 0u));
}

TEST_F(MediaImageTest, BytesThatAreNoPictureGiveMinusOne) {
    const std::string junk = "this is not a picture";
    EXPECT_EQ(CreateImageFromMemory(junk.data(), junk.size()), -1);
    EXPECT_EQ(CreateImageFromMemory(nullptr, 0), -1);
    // Half of a PNG keeps its signature, so it gets past a look at the first bytes and must be
    // refused by the decoding itself.
    Bytes truncated = SolidPng(4, 4, 0xFFFFFFFF);
    truncated.resize(truncated.size() / 2);
    EXPECT_EQ(CreateImageFromMemory(truncated.data(), truncated.size()), -1);
}

// Found by fuzzing save slots: bytes holding "<svg" went to SDL_image's SVG
// loader, which leaks on damaged input. Only PNG, BMP, JPEG and GIF decode.
TEST_F(MediaImageTest, OtherFormatsAreNoPicture) {
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
        "<rect width=\"4\" height=\"4\" fill=\"red\"/></svg>";
    const std::string xpm =
        "/* XPM */\nstatic char *x[] = {\"2 2 1 1\", \"a c #FF0000\", \"aa\", \"aa\"};\n";
    for (const std::string& bytes : {svg, xpm}) {
        EXPECT_EQ(CreateImageFromMemory(bytes.data(), bytes.size()), -1) << bytes;
    }
    const Bytes png = SolidPng(2, 2, 0xFF00FF00);
    EXPECT_GT(CreateImageFromMemory(png.data(), png.size()), 0);
}

TEST_F(MediaImageTest, RecreateRefillsTheSameHandle) {
    const int handle = Picture(SolidPng(2, 2, 0xFFFF0000));
    const Bytes bigger = SolidPng(3, 5, 0xFF0000FF);
    ASSERT_EQ(RecreateImageFromMemory(bigger.data(), bigger.size(), handle), 0);
    int w = 0, h = 0;
    GetImageSize(handle, &w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 5);
    // The point (2, 4) lies outside the old 2x2 picture, so its colour can only come from the
    // refill.
    EXPECT_EQ(PixelAt(handle, 2, 4), 0xFF0000FFu);

    // A failed refill keeps the old picture.
    const std::string junk = "junk";
    EXPECT_EQ(RecreateImageFromMemory(junk.data(), junk.size(), handle), -1);
    EXPECT_EQ(PixelAt(handle, 0, 0), 0xFF0000FFu);
    // A refill never makes a handle: an unknown one is refused even with good bytes.
    EXPECT_EQ(RecreateImageFromMemory(bigger.data(), bigger.size(), 4242), -1);
}

TEST_F(MediaImageTest, UnknownHandlesAreHarmless) {
    DeleteHandle(-1);
    DeleteHandle(0);
    DeleteHandle(777);
    DrawImage(0, 0, 777, 1);
    DrawImageStretched(0, 0, 10, 10, -1, 1);
    // Values other than 0 show that a failed size query leaves both outputs as they were.
    int w = 11, h = 12;
    EXPECT_EQ(GetImageSize(777, &w, &h), -1);
    EXPECT_EQ(w, 11);
    EXPECT_EQ(h, 12);
    const int handle = Picture(SolidPng(1, 1, 0xFFFFFFFF));
    DeleteHandle(handle);
    DeleteHandle(handle);
    EXPECT_EQ(GetImageSize(handle, &w, &h), -1);
}

TEST_F(MediaImageTest, SaveScreenRegionWritesA24BitBmp) {
    const int picture = Picture(MakePng(2, 1, {0xFFFF0000, 0xFF00FF00}));
    ClearScreen();
    DrawImage(10, 10, picture, 1);
    const std::string dir = testing::ScratchDir("save_region");
    const std::string path = dir + "/スクリーン.bmp";
    ASSERT_EQ(SaveScreenRegion(10, 10, 30, 25, testing::EnginePath(path).c_str()), 0);

    // The name goes to the engine and to the stream through two different conversions, so opening
    // the file shows that the Japanese name reached the disk intact.
    std::ifstream file(sorivane::testing::Utf8Path(path), std::ios::binary);
    ASSERT_TRUE(file.good());
    // A BMP starts with a 14-byte file header and a 40-byte info header. The bit depth lies 14
    // bytes into the second, at offset 28.
    std::vector<char> header(54);
    file.read(header.data(), 54);
    EXPECT_EQ(header[0], 'B');
    EXPECT_EQ(header[1], 'M');
    EXPECT_EQ(static_cast<unsigned char>(header[28]), 24);  // bits per pixel

    const int loaded = LoadImage(testing::EnginePath(path).c_str());
    ASSERT_GT(loaded, 0);
    int w = 0, h = 0;
    GetImageSize(loaded, &w, &h);
    // The far corner is exclusive, so the region measures 30 - 10 by 25 - 10. Its pixel (0, 0) is
    // screen pixel (10, 10), where the red half was drawn.
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 15);
    EXPECT_EQ(PixelAt(loaded, 0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(PixelAt(loaded, 1, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(PixelAt(loaded, 5, 5) & 0xFFFFFF, 0u);

    EXPECT_EQ(SaveScreenRegion(900, 900, 950, 950, testing::EnginePath(path).c_str()), -1);
    EXPECT_EQ(LoadImage(testing::EnginePath(dir + "/missing.png").c_str()), -1);
}

TEST_F(MediaImageTest, SaveScreenRegionToMemoryGivesTheSameBmpAsTheFile) {
    const int picture = Picture(MakePng(2, 1, {0xFFFF0000, 0xFF00FF00}));
    ClearScreen();
    DrawImage(3, 4, picture, 1);
    const std::string path = testing::ScratchDir("save_region_memory") + "/region.bmp";
    // 95 pixels make rows that need padding.
    ASSERT_EQ(SaveScreenRegion(0, 0, 95, 70, testing::EnginePath(path).c_str()), 0);
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> fromFile((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> inMemory;
    ASSERT_EQ(SaveScreenRegionToMemory(0, 0, 95, 70, &inMemory), 0);
    EXPECT_EQ(inMemory, fromFile);
    // A row of 95 pixels takes 285 bytes and is padded to 288, so 70 rows need 20160 bytes plus
    // headers, against 19950 without padding.
    EXPECT_GT(inMemory.size(), 95u * 70 * 3);

    std::vector<unsigned char> untouched{1, 2, 3};
    EXPECT_EQ(SaveScreenRegionToMemory(900, 900, 950, 950, &untouched), -1);
    EXPECT_EQ(untouched, (std::vector<unsigned char>{1, 2, 3}));
}

// With loading in the background, a positive handle only says that the picture was accepted, not
// that its bytes could be decoded.
class MediaAsyncImageTest : public MediaImageTest {
protected:
    void SetUp() override {
        MediaImageTest::SetUp();
        SetAsyncLoad(1);
    }
    // Lets the workers finish; each call also uploads what is ready.
    void FinishLoads() {
        // The limit on rounds turns a load that never finishes into a failed test instead of a
        // hang.
        for (int round = 0; round < 100000 && PendingAsyncLoads() != 0; ++round) {
            std::this_thread::yield();
        }
        ASSERT_EQ(PendingAsyncLoads(), 0);
    }
};

TEST_F(MediaAsyncImageTest, ManyPicturesAllArriveWithTheirSizes) {
    std::vector<Bytes> encoded;
    // Sizes run from 1x41 to 40x2 and the blue channel holds the index, so a result delivered to
    // the wrong handle shows.
    for (int i = 0; i < 40; ++i) encoded.push_back(SolidPng(1 + i, 41 - i, 0xFF000000u | i));
    std::vector<int> handles;
    for (const Bytes& bytes : encoded) {
        handles.push_back(CreateImageFromMemory(bytes.data(), bytes.size()));
        ASSERT_GT(handles.back(), 0);
    }
    FinishLoads();
    for (int i = 0; i < 40; ++i) {
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(handles[static_cast<std::size_t>(i)], &w, &h), 0);
        EXPECT_EQ(w, 1 + i);
        EXPECT_EQ(h, 41 - i);
        EXPECT_EQ(PixelAt(handles[static_cast<std::size_t>(i)], 0, 0), 0xFF000000u | i);
    }
}

TEST_F(MediaAsyncImageTest, SizingOrDrawingWaitsForThatPicture) {
    const Bytes bytes = SolidPng(300, 200, 0xFF00FF00);
    const int handle = CreateImageFromMemory(bytes.data(), bytes.size());
    ASSERT_GT(handle, 0);
    int w = 0, h = 0;
    // Nothing has waited for the workers yet, so the right size here means that the query itself
    // waited.
    ASSERT_EQ(GetImageSize(handle, &w, &h), 0);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);

    // The size query already finished the first picture, so the draw needs a fresh one to wait
    // for.
    const int other = CreateImageFromMemory(bytes.data(), bytes.size());
    ClearScreen();
    DrawImage(0, 0, other, 1);
    EXPECT_EQ(PixelAt(kBackBuffer, 299, 199) & 0xFFFFFF, 0x00FF00u);
    FinishLoads();
}

TEST_F(MediaAsyncImageTest, UndecodableBytesLeaveAnEmptyPicture) {
    const std::string junk = "still not a picture";
    const int handle = CreateImageFromMemory(junk.data(), junk.size());
    ASSERT_GT(handle, 0);
    FinishLoads();
    // Starting from -1 shows that the zeros were written by a call that succeeded.
    int w = -1, h = -1;
    EXPECT_EQ(GetImageSize(handle, &w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    DrawImage(0, 0, handle, 1);
}

TEST_F(MediaAsyncImageTest, RefillAndDeleteWhileDecodingKeepTheLatestBytes) {
    const Bytes first = SolidPng(64, 64, 0xFFFF0000);
    const Bytes second = SolidPng(16, 8, 0xFF0000FF);
    const int handle = CreateImageFromMemory(first.data(), first.size());
    // The first bytes may still be decoding. Their 64x64 result must not replace the later 16x8
    // one, whichever finishes first.
    ASSERT_EQ(RecreateImageFromMemory(second.data(), second.size(), handle), 0);
    const int dropped = CreateImageFromMemory(first.data(), first.size());
    // A load whose handle is gone must still leave the pending count, or FinishLoads would fail,
    // and its result must not bring the handle back.
    DeleteHandle(dropped);
    FinishLoads();
    int w = 0, h = 0;
    GetImageSize(handle, &w, &h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(GetImageSize(dropped, &w, &h), -1);
}

}  // namespace
}  // namespace sorivane::media

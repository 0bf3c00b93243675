// The media state across MediaEnd and a new MediaInit: a session's records go
// with it, what is meant to last lasts.
#include "media/detail/media_state.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/author_keys.h"
#include "media/controls.h"
#include "media/debug.h"
#include "media/file.h"
#include "media/image.h"
#include "media/input.h"
#include "media/notice.h"
#include "media/screen.h"
#include "media/sound.h"
#include "media/text.h"
#include "media_test_support.h"

namespace sorivane::media {
namespace {

// Everything a session can be left holding when it ends: clicks, keys and
// controls waiting to be taken, a presented frame, a notice, a budget and
// background loading switched on, a changed default font, pictures and a
// sound decoding in the background, drawing queued onto a render target
// that is still selected. The picture's bytes are the caller's, kept alive
// until the session ends, as the engine keeps a pack's.
void LeaveASessionFull(const testing::Bytes& png) {
    ASSERT_EQ(SetRenderTarget(kBackBuffer), 0);
    PushMouseMotion(300, 200);
    PushMouseButton(kMouseLeft, true);
    PushMouseWheel(2);
    PushKey(SDLK_LCTRL, true);
    PushKey(SDLK_TAB, true);
    EnableAuthorKeys(true);
    PushAuthorKey(AuthorKey::kReload);
    ProcessMessages();
    ProcessMessages();
    ASSERT_EQ(FlipScreen(), 0);
    ShowNotice("notice");
    DebugPrint("debug");
    SetPictureBudget(1234);
    SetDefaultFontSize(40);
    SetAsyncLoad(1);
    for (int i = 0; i < 8; ++i) CreateImageFromMemory(png.data(), png.size());
    const std::vector<unsigned char> wav = testing::MakeWav(4000);
    CreateSoundFromMemory(wav.data(), wav.size());
    const int target = MakeRenderTarget(16, 16, 1);
    DrawImage(0, 0, target, 1);
    ASSERT_EQ(SetRenderTarget(target), 0);
    ClearScreen();
}

// What the engine and the player can see of a session's records, right after
// MediaInit. Each is what a fresh process shows.
TEST(MediaStateTest, ASessionsRecordsEndWithIt) {
    const testing::Bytes png = testing::SolidPng(64, 64, 0xFF00FF00);
    ASSERT_EQ(MediaInit(), 0);
    LeaveASessionFull(png);
    ASSERT_FALSE(detail::Queue().Empty()) << "the fixture queues drawing";
    MediaEnd();

    ASSERT_EQ(MediaInit(), 0);
    const detail::MediaState& media = detail::Media();
    EXPECT_TRUE(media.drawQueue.Empty());
    EXPECT_TRUE(media.handles.Live().empty());
    EXPECT_EQ(PendingAsyncLoads(), 0) << "no decode of the old session";
    EXPECT_TRUE(media.keptTextures.empty());
    EXPECT_EQ(CurrentRenderTarget(), kBackBuffer);

    int x = -1;
    int y = -1;
    GetMousePosition(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(GetMouseButtons(), 0);
    EXPECT_EQ(GetMouseWheel(false), 0);
    const ControlInput taken = TakeControlInput();
    EXPECT_EQ(taken.focusSteps, 0);
    EXPECT_FALSE(taken.skipHeld) << "a Ctrl held in the old session";
    EXPECT_FALSE(taken.otherPress);
    EXPECT_FALSE(TakeAuthorKey(AuthorKey::kReload));
    EXPECT_FALSE(media.authorKeys.enabled);

    EXPECT_FALSE(NoticeShowing());
    EXPECT_STREQ(DebugText(), "");
    EXPECT_EQ(media.pixels.budget, kDefaultPictureBudget);
    EXPECT_FALSE(media.asyncLoad);
    EXPECT_EQ(media.fonts.DefaultSize(), detail::kDefaultFontStartSize);
    EXPECT_EQ(PresentedFrames(), 0);
    MediaEnd();
}

// The same, with the sessions run in one process as the test program runs
// its tests: a session ended before anything was collected leaves no
// surface, chunk or texture behind (the sanitizer build finds a leak), and
// ending twice is harmless.
TEST(MediaStateTest, EndingAFullSessionTwiceIsHarmless) {
    const testing::Bytes png = testing::SolidPng(64, 64, 0xFF00FF00);
    ASSERT_EQ(MediaInit(), 0);
    LeaveASessionFull(png);
    MediaEnd();
    MediaEnd();
    EXPECT_FALSE(MediaStarted());
    EXPECT_TRUE(detail::Media().handles.Live().empty());
}

// What lasts across sessions, and for whom: registrations and open files
// made before the window opens, the random sequence a seed set, and the
// handle numbers a stale handle would otherwise find again.
TEST(MediaStateTest, WhatLastsOutlivesTheSession) {
    const std::string dir = testing::ScratchDir("lasting");
    const std::string file = dir + "/data.bin";
    std::ofstream(file, std::ios::binary) << "abcdef";
    const int opened = FileOpen(testing::EnginePath(file).c_str());
    ASSERT_GT(opened, 0);
    char bytes[3] = {};
    ASSERT_EQ(FileRead(bytes, 3, opened), 3);

    const char* system = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
    const bool haveFont = std::filesystem::exists(system);
    const std::string font = dir + "/lastingface.ttf";
    if (haveFont) {
        std::filesystem::copy_file(system, font);
        ASSERT_EQ(RegisterFontFile(testing::EnginePath(font).c_str()), 0);
    }

    SeedRandom(99);
    std::vector<int> straight;
    for (int i = 0; i < 6; ++i) straight.push_back(Random(1000000));
    SeedRandom(99);
    std::vector<int> across;
    for (int i = 0; i < 3; ++i) across.push_back(Random(1000000));

    ASSERT_EQ(MediaInit(), 0);
    const int oldPicture = MakeRenderTarget(8, 8, 1);
    const int oldFont = CreateFont("Sans", 20, -1, kFontTypeAntialias8x8, -1);
    MediaEnd();
    ASSERT_EQ(MediaInit(), 0);

    for (int i = 0; i < 3; ++i) across.push_back(Random(1000000));
    EXPECT_EQ(across, straight) << "the sequence goes on where the seed put it";
    EXPECT_EQ(FileRead(bytes, 3, opened), 3);
    EXPECT_EQ(std::string(bytes, 3), "def");
    FileClose(opened);
    if (haveFont) {
        EXPECT_EQ(detail::RegisteredFonts().Resolve("lastingface"), font);
        UnregisterFontFile(testing::EnginePath(font).c_str());
    }
    EXPECT_GT(MakeRenderTarget(8, 8, 1), oldPicture);
    EXPECT_GT(CreateFont("Sans", 20, -1, kFontTypeAntialias8x8, -1), oldFont);
    int w = 0;
    int h = 0;
    EXPECT_EQ(GetImageSize(oldPicture, &w, &h), -1);
    MediaEnd();
}

}  // namespace
}  // namespace sorivane::media

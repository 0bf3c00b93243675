#include "media/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/image.h"
#include "media_test_support.h"

namespace sorivane::media {
namespace {

using testing::Bytes;
using testing::MakeWav;
using testing::MediaTest;

class MediaSoundTest : public MediaTest {
protected:
    int Sound(int milliseconds) {
        const Bytes wav = MakeWav(milliseconds);
        const int handle = CreateSoundFromMemory(wav.data(), wav.size());
        EXPECT_GT(handle, 0);
        return handle;
    }
};

TEST_F(MediaSoundTest, PlayAndStopAreSeenByIsSoundPlaying) {
    const int sound = Sound(2000);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    EXPECT_EQ(PlaySound(sound, kPlayBackground), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    EXPECT_EQ(StopSound(sound), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 0);
    // Playing again restarts it.
    EXPECT_EQ(PlaySound(sound, kPlayBackground), 0);
    EXPECT_EQ(PlaySound(sound, kPlayBackground), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
}

TEST_F(MediaSoundTest, WaitBlocksUntilTheEndAndLoopsOutlastIt) {
    const int loop = Sound(30);
    const int once = Sound(150);
    ASSERT_EQ(PlaySound(loop, kPlayLoop), 0);
    ASSERT_EQ(PlaySound(once, kPlayWait), 0);
    EXPECT_EQ(IsSoundPlaying(once), 0);  // it has ended by itself
    EXPECT_EQ(IsSoundPlaying(loop), 1);  // still looping after many of its lengths
    StopSound(loop);
    EXPECT_EQ(IsSoundPlaying(loop), 0);
}

TEST_F(MediaSoundTest, ManySoundsPlayAtOnceOnTheirOwnChannels) {
    std::vector<int> sounds;
    for (int i = 0; i < 40; ++i) sounds.push_back(Sound(1000));
    for (int sound : sounds) ASSERT_EQ(PlaySound(sound, kPlayLoop), 0);
    for (int sound : sounds) EXPECT_EQ(IsSoundPlaying(sound), 1);
    StopSound(sounds[3]);
    EXPECT_EQ(IsSoundPlaying(sounds[3]), 0);
    EXPECT_EQ(IsSoundPlaying(sounds[4]), 1);
}

TEST_F(MediaSoundTest, VolumeAndDeleteTakeEffectOnPlayingSounds) {
    const int sound = Sound(1000);
    PlaySound(sound, kPlayLoop);
    EXPECT_EQ(SetSoundVolume(0, sound), 0);
    EXPECT_EQ(SetSoundVolume(300, sound), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    DeleteHandle(sound);
    EXPECT_EQ(IsSoundPlaying(sound), -1);
    EXPECT_EQ(PlaySound(sound, kPlayBackground), -1);
}

TEST_F(MediaSoundTest, BytesThatAreNoSoundGiveMinusOne) {
    const std::string junk = "RIFF but nothing else";
    EXPECT_EQ(CreateSoundFromMemory(junk.data(), junk.size()), -1);
    EXPECT_EQ(CreateSoundFromMemory(nullptr, 0), -1);
    // A picture handle is no sound.
    const Bytes png = testing::SolidPng(1, 1, 0xFFFFFFFF);
    const int picture = CreateImageFromMemory(png.data(), png.size());
    EXPECT_EQ(PlaySound(picture, kPlayBackground), -1);
    EXPECT_EQ(IsSoundPlaying(picture), -1);
    EXPECT_EQ(SetSoundVolume(100, 9999), -1);
    EXPECT_EQ(StopSound(9999), -1);
}

}  // namespace
}  // namespace sorivane::media

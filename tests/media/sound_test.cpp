/*
 * Plays short generated WAV and Ogg Vorbis sounds through the media layer and checks what their
 * handles report. Bytes or a range of a pack file become a handle, PlaySound starts it, and
 * IsSoundPlaying answers 1 while it plays, 0 when it does not, and -1 for a handle that names no
 * sound. The later fixtures switch background loading on around the create calls, so a handle can
 * exist before its sound is decoded. Playback runs in real time, so the lengths, sleeps and
 * expected states have to be changed together.
 */
#include "media/sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "media/detail/music_stream.h"
#include "media/image.h"
#include "media_test_support.h"
#include "platform/read_only_file.h"
#include "support/ogg_bytes.h"

namespace sorivane::media {
namespace {

using testing::Bytes;
using testing::MakeWav;
using testing::MediaTest;

// Fixture for sounds made from WAV bytes in memory.
class MediaSoundTest : public MediaTest {
protected:
    int Sound(int milliseconds) {
        const Bytes wav = MakeWav(milliseconds);
        const int handle = CreateSoundFromMemory(wav.data(), wav.size());
        // A fatal ASSERT needs a function returning void, so a failed creation is reported here
        // and the test goes on with the bad handle.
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
    // This call comes while the first run is still playing and must succeed all the same.
    EXPECT_EQ(PlaySound(sound, kPlayBackground), 0);
    EXPECT_EQ(IsSoundPlaying(sound), 1);
}

// The blocking call lasts about 150 ms, some five passes of the 30 ms loop. The loop must
// therefore have been started first, and finding it still playing afterwards shows that it
// repeats.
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

// Forty is well above the 8 channels SDL_mixer opens by default, so this fails if the mixer is
// left with those. Stopping one sound must leave its neighbour's channel alone.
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
    // Silence is not a stop: the loop still counts as playing after volume 0, and 300 is accepted
    // too.
    EXPECT_EQ(IsSoundPlaying(sound), 1);
    DeleteHandle(sound);
    // A deleted handle gives -1, where a sound that has merely stopped gives 0.
    EXPECT_EQ(IsSoundPlaying(sound), -1);
    EXPECT_EQ(PlaySound(sound, kPlayBackground), -1);
}

TEST_F(MediaSoundTest, BytesThatAreNoSoundGiveMinusOne) {
    const std::string junk = "RIFF but nothing else";
    EXPECT_EQ(CreateSoundFromMemory(junk.data(), junk.size()), -1);
    EXPECT_EQ(CreateSoundFromMemory(nullptr, 0), -1);
    // A picture handle is no sound.
    const Bytes png = testing::SolidPng(1, 1, 0xFFFFFFFF);
    // Handles of other kinds must be told apart by the sound calls, not just unknown numbers such
    // as 9999.
    const int picture = CreateImageFromMemory(png.data(), png.size());
    EXPECT_EQ(PlaySound(picture, kPlayBackground), -1);
    EXPECT_EQ(IsSoundPlaying(picture), -1);
    EXPECT_EQ(SetSoundVolume(100, 9999), -1);
    EXPECT_EQ(StopSound(9999), -1);
}

}  // namespace
}  // namespace sorivane::media

namespace sorivane::media {
namespace {

using testing::MediaTest;

// The process's resident size as the kernel counts it, in kB; -1 where
// there is no /proc to ask (Windows; under Wine it is the Linux process's).
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string field;
    // Reads the file word by word, so the number after "VmRSS:" is the next word: "VmRSS: 5120 kB"
    // gives 5120. If the file cannot be opened or the number does not parse, the stream fails, the
    // loop ends and -1 is returned.
    while (status >> field) {
        long kilobytes = 0;
        if (field == "VmRSS:" && status >> kilobytes) return kilobytes;
    }
    return -1;
}

// Polls every 10 ms for at most 500 rounds, about 5 seconds. Running out of time is not reported,
// so callers check the condition again afterwards.
void WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Fixture for music made from Ogg Vorbis bytes.
class StreamedMusicTest : public MediaTest {
protected:
    int Music(int milliseconds) {
        const std::string ogg = sorivane::testing::MakeOgg(milliseconds);
        const int handle = CreateSoundFromMemory(ogg.data(), ogg.size());
        EXPECT_GT(handle, 0);
        return handle;
    }
};

TEST_F(StreamedMusicTest, AShortPieceLoopsAndAPieceThatDoesNotLoopEnds) {
    const int looped = Music(150);
    const int once = Music(150);
    ASSERT_EQ(PlaySound(looped, kPlayLoop), 0);
    ASSERT_EQ(PlaySound(once, kPlayBackground), 0);
    EXPECT_EQ(IsSoundPlaying(once), 1);
    WaitFor([&] { return IsSoundPlaying(once) == 0; });
    EXPECT_EQ(IsSoundPlaying(once), 0);
    // The looped piece started first and has outlasted the other's 150 ms; with these 300 ms it
    // has run for about three of its lengths.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(IsSoundPlaying(looped), 1) << "still looping after several of its lengths";
    // Played again, the ended piece starts over.
    ASSERT_EQ(PlaySound(once, kPlayBackground), 0);
    EXPECT_EQ(IsSoundPlaying(once), 1);
    // kPlayWait returns once the piece has ended.
    ASSERT_EQ(PlaySound(once, kPlayWait), 0);
    EXPECT_EQ(IsSoundPlaying(once), 0);
}

// Both pieces loop, so neither can end by itself during the checks, and a change of state comes
// from the stop or the delete. Each needs a decoding position of its own.
TEST_F(StreamedMusicTest, TwoPiecesPlayAtOnceAndStopApart) {
    const int first = Music(400);
    const int second = Music(400);
    ASSERT_EQ(PlaySound(first, kPlayLoop), 0);
    ASSERT_EQ(PlaySound(second, kPlayLoop), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(IsSoundPlaying(first), 1);
    EXPECT_EQ(IsSoundPlaying(second), 1);
    EXPECT_EQ(SetSoundVolume(40, first), 0);
    StopSound(first);
    EXPECT_EQ(IsSoundPlaying(first), 0);
    EXPECT_EQ(IsSoundPlaying(second), 1);
    DeleteHandle(second);  // halts its channel before its decoder goes
    EXPECT_EQ(IsSoundPlaying(second), -1);
}

TEST_F(StreamedMusicTest, ALongPieceCostsItsCompressedSizeNotItsLength) {
    // Two minutes: as 44.1 kHz stereo PCM that would be 21 MB per handle.
    const std::string ogg = sorivane::testing::MakeOgg(120000, 8000, 1);
    // Measured after the Ogg bytes are built, so the test's own copy of them is not counted as
    // growth.
    const long before = ResidentKilobytes();
    if (before < 0) GTEST_SKIP() << "no /proc/self/status here to read the resident size from";
    std::vector<int> handles;
    for (int i = 0; i < 4; ++i) handles.push_back(CreateSoundFromMemory(ogg.data(), ogg.size()));
    for (int handle : handles) ASSERT_GT(handle, 0);
    ASSERT_EQ(PlaySound(handles[0], kPlayLoop), 0);
    const long grown = ResidentKilobytes() - before;
    // Four fully decoded copies would take about 84 MB, far above this 16 MB limit, which leaves
    // room for the compressed bytes and decoder state.
    EXPECT_LT(grown, 16 * 1024) << "kB for four handles of a two-minute piece";
}

// The decoder itself, filled as the mixer would fill a channel.
TEST_F(StreamedMusicTest, TheStreamDecodesLoopsAndEndsInSilence) {
    const std::string ogg = sorivane::testing::MakeOgg(100);
    auto stream = detail::MusicStream::Open(ogg.data(), ogg.size());
    ASSERT_NE(stream, nullptr);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns 0 when no audio device is open. The stream's output is read below as
    // 16-bit samples at the device's rate and channel count, so the buffer is sized from these
    // values.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
    // Half a second of output, four and more times the piece.
    std::vector<Sint16> out(static_cast<std::size_t>(frequency / 2 * channels));
    // Tells whether a quarter of the buffer, 125 ms, holds a sample beyond 1000 either way. The
    // 100 ms piece falls within quarter 0 on its first pass, so sound in quarter 3, from 375 ms
    // on, can only come from looping.
    const auto quarterSounds = [&](std::size_t quarter) {
        const std::size_t from = out.size() / 4 * quarter;
        return std::any_of(out.begin() + static_cast<long>(from), out.begin() + static_cast<long>(from + out.size() / 4),
                           [](Sint16 s) { return s > 1000 || s < -1000; });
    };
    struct Case {
        bool loop;
        bool lastQuarterSounds;
        bool finished;
    };
    // The order matters. The looped pass leaves sound in the whole buffer, so the second pass
    // finds quarter 3 quiet only if Fill writes silence after the end. Rewind must also bring the
    // used stream back to its start.
    for (const Case& c : {Case{true, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(c.loop ? "looped" : "once");
        stream->Rewind(c.loop);
        stream->Fill(reinterpret_cast<Uint8*>(out.data()), static_cast<int>(out.size() * sizeof(Sint16)));
        EXPECT_TRUE(quarterSounds(0));
        EXPECT_EQ(quarterSounds(3), c.lastQuarterSounds);
        EXPECT_EQ(stream->Finished(), c.finished);
    }
}

TEST_F(StreamedMusicTest, BytesThatAreNoVorbisAreNoStream) {
    const std::string ogg = sorivane::testing::MakeOgg(100);
    // These are the page marker alone, a start that breaks off within the first header, and bytes
    // of full length with no Ogg structure.
    for (const std::string& bytes : {std::string("OggS"), ogg.substr(0, 40), std::string(ogg.size(), 'x')}) {
        EXPECT_EQ(detail::MusicStream::Open(bytes.data(), bytes.size()), nullptr);
    }
    // Cut in the middle of its sound, it plays what there is and ends.
    const std::string cut = ogg.substr(0, ogg.size() * 2 / 3);
    const int handle = CreateSoundFromMemory(cut.data(), cut.size());
    // Either outcome of the creation is accepted. If a handle is given, the waiting play must
    // return, which shows that the missing rest does not keep the piece playing for ever.
    if (handle > 0) {
        ASSERT_EQ(PlaySound(handle, kPlayWait), 0);
        EXPECT_EQ(IsSoundPlaying(handle), 0);
    }
}

class BackgroundSoundTest : public MediaTest {
protected:
    // A failed ASSERT leaves the test body at once, perhaps before its own SetAsyncLoad(0), so
    // background loading is switched off here for the tests that follow.
    void TearDown() override {
        SetAsyncLoad(0);
        MediaTest::TearDown();
    }
};

TEST_F(BackgroundSoundTest, AnEffectIsThereAtOnceAndPlayableWhenDecoded) {
    // Three seconds leave ample time for the checks to find the sound still playing.
    const testing::Bytes wav = testing::MakeWav(3000);
    SetAsyncLoad(1);
    const int early = CreateSoundFromMemory(wav.data(), wav.size());
    const int later = CreateSoundFromMemory(wav.data(), wav.size());
    const int dropped = CreateSoundFromMemory(wav.data(), wav.size());
    SetAsyncLoad(0);
    ASSERT_GT(early, 0);
    ASSERT_GT(later, 0);
    // Played before its decode is done, it waits for that decode.
    ASSERT_EQ(PlaySound(early, kPlayBackground), 0);
    EXPECT_EQ(IsSoundPlaying(early), 1);
    DeleteHandle(dropped);  // released while it may still be decoding
    // The count has to reach 0 with the dropped sound included, so a deleted handle must not leave
    // a load pending for ever.
    WaitFor([] { return PendingAsyncLoads() == 0; });
    EXPECT_EQ(PendingAsyncLoads(), 0);
    ASSERT_EQ(SetSoundVolume(100, later), 0);
    ASSERT_EQ(PlaySound(later, kPlayBackground), 0);
    EXPECT_EQ(IsSoundPlaying(later), 1);
}

// A pack of sounds as the loader files them: music, an effect, a damaged
// effect and bytes that are no sound, one after another.
class PackSoundTest : public BackgroundSoundTest {
protected:
    // Where one sound lies in the pack file, in bytes from its start.
    struct Entry {
        std::size_t offset;
        std::size_t size;
    };
    void SetUp() override {
        BackgroundSoundTest::SetUp();
        const std::string ogg = sorivane::testing::MakeOgg(300);
        const Bytes wav = testing::MakeWav(300);
        Bytes damaged = testing::MakeWav(100);
        // Keeps the 12 bytes of the RIFF and WAVE start, then adds 64 bytes of filler. Resizing
        // straight to 76 would merely shorten the WAV and keep its real format data.
        damaged.resize(12);
        damaged.resize(76, 0x7f);
        const std::string junk = "no sound at all";
        // These 6 bytes put the first entry at offset 6, so a load that ignored its offset would
        // not find the music.
        std::string contents = "header";
        const auto add = [&](const std::string& bytes) {
            // The offset is taken before the bytes are appended, which makes it the entry's first
            // byte.
            const Entry entry{contents.size(), bytes.size()};
            contents += bytes;
            return entry;
        };
        music = add(ogg);
        effect = add(std::string(wav.begin(), wav.end()));
        broken = add(std::string(damaged.begin(), damaged.end()));
        noSound = add(junk);
        const std::string path = testing::ScratchDir("sounds") + "/se.mxf";
        // The temporary stream is closed at the end of this statement, so the contents are on disk
        // before the pack is opened.
        std::ofstream(path, std::ios::binary) << contents;
        pack = platform::ReadOnlyFile::Open(path);
        ASSERT_NE(pack, nullptr);
    }
    int File(const Entry& entry) { return CreateSoundFromPack(pack, entry.offset, entry.size); }

    std::shared_ptr<const platform::ReadOnlyFile> pack;
    Entry music{};
    Entry effect{};
    Entry broken{};
    Entry noSound{};
};

TEST_F(PackSoundTest, InTheBackgroundMusicAndEffectsAreReadAndMadePlayableByTheWorker) {
    SetAsyncLoad(1);
    const int piece = File(music);
    const int shot = File(effect);
    const int damaged = File(broken);
    const int dropped = File(music);
    SetAsyncLoad(0);
    for (int handle : {piece, shot, damaged, dropped}) ASSERT_GT(handle, 0);
    // Played before the worker is done, each waits for its own load.
    ASSERT_EQ(PlaySound(piece, kPlayLoop), 0);
    EXPECT_EQ(IsSoundPlaying(piece), 1);
    DeleteHandle(dropped);  // a stream made on the worker and never played
    ASSERT_EQ(PlaySound(shot, kPlayBackground), 0);
    EXPECT_EQ(IsSoundPlaying(shot), 1);
    // The header looked like a sound; what follows plays nothing.
    EXPECT_EQ(PlaySound(damaged, kPlayBackground), -1);
    WaitFor([] { return PendingAsyncLoads() == 0; });
    EXPECT_EQ(PendingAsyncLoads(), 0);
    // Longer than the 300 ms of either sound: the effect must have ended by now, and the piece can
    // still be playing only because it loops.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(IsSoundPlaying(piece), 1) << "the piece loops";
    EXPECT_EQ(IsSoundPlaying(shot), 0) << "the effect ended";
}

TEST_F(PackSoundTest, WhatIsNoSoundOrOutsideThePackGivesMinusOneAtOnce) {
    for (int async : {1, 0}) {
        SCOPED_TRACE(async ? "in the background" : "at once");
        SetAsyncLoad(async);
        EXPECT_EQ(File(noSound), -1);
        // Starts inside the pack but runs 4 bytes past its end. The next call asks for nothing,
        // yet its offset already lies beyond the end, and that is refused too.
        EXPECT_EQ(CreateSoundFromPack(pack, pack->Size() - 4, 8), -1);
        EXPECT_EQ(CreateSoundFromPack(pack, pack->Size() + 1, 0), -1);
        EXPECT_EQ(CreateSoundFromPack(nullptr, 0, 4), -1);
        const int piece = File(music);
        ASSERT_GT(piece, 0);
        ASSERT_EQ(PlaySound(piece, kPlayBackground), 0);
        EXPECT_EQ(IsSoundPlaying(piece), 1);
        DeleteHandle(piece);
    }
    SetAsyncLoad(0);
    // The same bytes get a handle in the background, where the damage shows when the sound is
    // played.
    EXPECT_EQ(File(broken), -1) << "decoded at once, the damage shows at once";
}

TEST_F(BackgroundSoundTest, AnEffectThatTurnsOutUndecodablePlaysNothing) {
    testing::Bytes damaged = testing::MakeWav(100);
    damaged.resize(12);
    damaged.resize(76, 0x7f);
    SetAsyncLoad(1);
    const int handle = CreateSoundFromMemory(damaged.data(), damaged.size());
    SetAsyncLoad(0);
    ASSERT_GT(handle, 0) << "the header looked like a sound";
    EXPECT_EQ(PlaySound(handle, kPlayBackground), -1);
    // The failed decode leaves the handle valid: it answers 0 for not playing, not the -1 of an
    // unknown handle.
    EXPECT_EQ(IsSoundPlaying(handle), 0);
}

}  // namespace
}  // namespace sorivane::media

// Sound playback over SDL_mixer: one mixer channel per playing handle;
// Ogg Vorbis streamed from its compressed bytes, other formats decoded
// whole (in the background while the game loads).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "media/detail/audio.h"
#include "media/detail/handles.h"
#include "media/detail/music_stream.h"
#include "media/detail/pictures.h"
#include "media/detail/sound_loader.h"
#include "media/detail/video.h"
#include "media/sound.h"

namespace sorivane::media {

namespace {

// Without any mixer the bytes cannot be decoded; a plausible header at
// least keeps scripts behaving as they would with sound.
bool LooksLikeSound(const void* bytes, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (size >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVE", 4) == 0) return true;
    if (size >= 4 && std::memcmp(b, "OggS", 4) == 0) return true;
    if (size >= 3 && std::memcmp(b, "ID3", 3) == 0) return true;
    return size >= 2 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;  // an MPEG audio frame
}

int MixerVolume(int volume) { return std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255; }

// Takes what a background load made into the sound once it is there;
// with wait, waits for it.
void Settle(detail::Sound& sound, bool wait) {
    if (!sound.load) return;
    bool ready = true;
    detail::LoadedSound loaded =
        wait ? detail::SoundLoads().Take(sound.load) : detail::SoundLoads().TakeIfDone(sound.load, &ready);
    if (!ready) return;
    sound.chunk = loaded.chunk;
    sound.stream = std::move(loaded.stream);
    sound.load.reset();
}

// The sound worker reads and opens or decodes it when loading in the
// background; bytes that do not even look like a sound are tried now, so
// that they give -1 at once.
bool LoadsInBackground(const void* head, std::size_t headSize) {
    return detail::AudioState().IsOpen() && detail::AsyncLoadEnabled() && LooksLikeSound(head, headSize);
}

int AddLoadingSound(detail::SoundSource source) {
    detail::Sound sound;
    sound.load = detail::SoundLoads().Submit(std::move(source));
    return detail::Handles().Add(std::move(sound));
}

bool Playing(int handle, const detail::Sound& sound) {
    detail::Audio& audio = detail::AudioState();
    if (!audio.Owns(handle, sound.channel) || !Mix_Playing(sound.channel)) return false;
    if (sound.stream) return Mix_GetChunk(sound.channel) == audio.Carrier() && !sound.stream->Finished();
    return sound.chunk && Mix_GetChunk(sound.channel) == sound.chunk;
}

// A stream that played to its end keeps its channel busy with silence;
// the channel is freed here for the next sound.
void FreeFinishedStreams() {
    for (int handle : detail::Handles().Live()) {
        const detail::Sound* sound = detail::Handles().FindSound(handle);
        if (sound && sound->stream && sound->stream->Finished() &&
            detail::AudioState().Owns(handle, sound->channel) && Mix_Playing(sound->channel) &&
            Mix_GetChunk(sound->channel) == detail::AudioState().Carrier()) {
            Mix_HaltChannel(sound->channel);
        }
    }
}

}  // namespace

int CreateSoundFromMemory(const void* bytes, std::size_t size) {
    if (!detail::Started() || !bytes || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        return -1;
    }
    const auto* first = static_cast<const unsigned char*>(bytes);
    const auto copy = [&] { return detail::SoundSource{{first, first + size}, nullptr, 0, size}; };
    if (LoadsInBackground(bytes, size)) return AddLoadingSound(copy());
    detail::Sound sound;
    if (detail::AudioState().IsOpen()) {
        // Ogg Vorbis keeps its compressed bytes and is decoded as it plays.
        detail::SoundSource source = copy();
        detail::LoadedSound loaded = detail::SoundLoader::Load(source);
        if (!loaded.chunk && !loaded.stream) return -1;
        sound.chunk = loaded.chunk;
        sound.stream = std::move(loaded.stream);
    } else if (!LooksLikeSound(bytes, size)) {
        return -1;
    }
    return detail::Handles().Add(std::move(sound));
}

int CreateSoundFromPack(std::shared_ptr<const platform::ReadOnlyFile> pack, std::size_t offset, std::size_t size) {
    if (!detail::Started() || !pack || size == 0 || offset > pack->Size() || size > pack->Size() - offset ||
        size > static_cast<std::size_t>(INT32_MAX)) {
        return -1;
    }
    std::vector<unsigned char> head;
    constexpr std::size_t kHeadBytes = 12;  // as much as LooksLikeSound reads
    if (!pack->CopyOut(offset, std::min(size, kHeadBytes), &head)) return -1;
    if (LoadsInBackground(head.data(), head.size())) {
        return AddLoadingSound(detail::SoundSource{{}, std::move(pack), offset, size});
    }
    // Without a mixer only the header counts.
    if (!detail::AudioState().IsOpen()) return CreateSoundFromMemory(head.data(), head.size());
    std::vector<unsigned char> bytes;
    if (!pack->CopyOut(offset, size, &bytes)) return -1;
    return CreateSoundFromMemory(bytes.data(), bytes.size());
}

int PlaySound(int handle, int playType) {
    detail::Sound* sound = detail::Handles().FindSound(handle);
    if (!sound) return -1;
    Settle(*sound, true);
    if (!sound->chunk && !sound->stream) return detail::AudioState().IsOpen() ? -1 : 0;
    FreeFinishedStreams();
    const int channel = detail::AudioState().ChannelFor(handle, sound->channel);
    if (channel < 0) return -1;
    sound->channel = channel;
    if (sound->stream) {
        Mix_Volume(channel, MixerVolume(sound->volume));
        if (sound->stream->PlayOn(channel, detail::AudioState().Carrier(), playType == kPlayLoop) != 0) {
            return -1;
        }
    } else {
        Mix_VolumeChunk(sound->chunk, MixerVolume(sound->volume));
        Mix_Volume(channel, MIX_MAX_VOLUME);
        // Playing on the channel it already plays on starts it over.
        if (Mix_PlayChannel(channel, sound->chunk, playType == kPlayLoop ? -1 : 0) < 0) return -1;
    }
    if (playType == kPlayWait) {
        while (Playing(handle, *sound)) SDL_Delay(1);
    }
    return 0;
}

int StopSound(int handle) {
    detail::Sound* sound = detail::Handles().FindSound(handle);
    if (!sound) return -1;
    if (detail::AudioState().Owns(handle, sound->channel) && Mix_Playing(sound->channel)) {
        Mix_HaltChannel(sound->channel);
    }
    return 0;
}

int IsSoundPlaying(int handle) {
    detail::Sound* sound = detail::Handles().FindSound(handle);
    if (!sound) return -1;
    return Playing(handle, *sound) ? 1 : 0;
}

int SetSoundVolume(int volume, int handle) {
    detail::Sound* sound = detail::Handles().FindSound(handle);
    if (!sound) return -1;
    sound->volume = std::clamp(volume, 0, 255);
    // The mixer reads the volumes as it mixes, so a playing sound changes
    // at once: a chunk's own volume, or a stream's channel volume.
    Settle(*sound, false);
    if (sound->chunk) Mix_VolumeChunk(sound->chunk, MixerVolume(sound->volume));
    if (sound->stream && detail::AudioState().Owns(handle, sound->channel)) {
        Mix_Volume(sound->channel, MixerVolume(sound->volume));
    }
    return 0;
}

int PendingSoundLoads() { return detail::SoundLoads().Unfinished(); }

}  // namespace sorivane::media

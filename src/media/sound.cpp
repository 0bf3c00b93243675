// Sound playback over SDL_mixer: one mixer channel per playing handle;
// Ogg Vorbis streamed from its compressed bytes, other formats decoded
// whole (in the background while the game loads).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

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

// Takes the chunk of a background decode into the sound once it is there;
// with wait, waits for it.
void Settle(detail::Sound& sound, bool wait) {
    if (!sound.load) return;
    bool ready = true;
    Mix_Chunk* chunk = wait ? detail::SoundLoads().Take(sound.load)
                            : detail::SoundLoads().TakeIfDone(sound.load, &ready);
    if (!ready) return;
    sound.chunk = chunk;
    sound.load.reset();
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
    detail::Sound sound;
    if (detail::AudioState().IsOpen()) {
        if (auto stream = detail::MusicStream::Open(bytes, size)) {
            // Ogg Vorbis: the compressed bytes are kept and decoded as it plays.
            sound.stream = std::move(stream);
        } else if (detail::AsyncLoadEnabled() && LooksLikeSound(bytes, size)) {
            // Decoded by the worker from a copy; playable once that is done.
            sound.load = detail::SoundLoads().Submit(bytes, size);
        } else {
            sound.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1);
            if (!sound.chunk) return -1;
        }
    } else if (!LooksLikeSound(bytes, size)) {
        return -1;
    }
    return detail::Handles().Add(std::move(sound));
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

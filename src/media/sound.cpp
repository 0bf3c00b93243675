// Sound playback over SDL_mixer: one chunk per handle, one mixer channel
// per playing handle.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "media/detail/audio.h"
#include "media/detail/handles.h"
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

}  // namespace

int CreateSoundFromMemory(const void* bytes, std::size_t size) {
    if (!detail::Started() || !bytes || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        return -1;
    }
    detail::Sound sound;
    if (detail::AudioState().IsOpen()) {
        // Decoded to PCM here; the caller's bytes are not needed afterwards.
        sound.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1);
        if (!sound.chunk) return -1;
    } else if (!LooksLikeSound(bytes, size)) {
        return -1;
    }
    return detail::Handles().Add(sound);
}

int PlaySound(int handle, int playType) {
    detail::Sound* sound = detail::Handles().FindSound(handle);
    if (!sound) return -1;
    if (!sound->chunk) return 0;
    const int channel = detail::AudioState().ChannelFor(handle, sound->channel);
    if (channel < 0) return -1;
    sound->channel = channel;
    Mix_VolumeChunk(sound->chunk, MixerVolume(sound->volume));
    Mix_Volume(channel, MIX_MAX_VOLUME);
    // Playing on the channel it already plays on starts it over.
    if (Mix_PlayChannel(channel, sound->chunk, playType == kPlayLoop ? -1 : 0) < 0) return -1;
    if (playType == kPlayWait) {
        while (Mix_Playing(channel) && Mix_GetChunk(channel) == sound->chunk) SDL_Delay(1);
    }
    return 0;
}

int StopSound(int handle) {
    detail::Sound* sound = detail::Handles().FindSound(handle);
    if (!sound) return -1;
    if (sound->chunk && detail::AudioState().Owns(handle, sound->channel)) {
        Mix_HaltChannel(sound->channel);
    }
    return 0;
}

int IsSoundPlaying(int handle) {
    detail::Sound* sound = detail::Handles().FindSound(handle);
    if (!sound) return -1;
    if (!sound->chunk || !detail::AudioState().Owns(handle, sound->channel)) return 0;
    return Mix_Playing(sound->channel) && Mix_GetChunk(sound->channel) == sound->chunk ? 1 : 0;
}

int SetSoundVolume(int volume, int handle) {
    detail::Sound* sound = detail::Handles().FindSound(handle);
    if (!sound) return -1;
    sound->volume = std::clamp(volume, 0, 255);
    // The mixer reads the chunk's volume as it mixes, so a playing sound
    // changes at once.
    if (sound->chunk) Mix_VolumeChunk(sound->chunk, MixerVolume(sound->volume));
    return 0;
}

}  // namespace sorivane::media

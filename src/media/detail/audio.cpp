#include "media/detail/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "media/detail/sound_loader.h"

namespace sorivane::media::detail {

namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// Samples per mixing pass: 4096 (93 ms). While music plays on a waiting
// message the sound thread is most of what the player costs: half of it
// decoding, the rest waking up and mixing. Each wake costs about as much as
// the mixing it does, so 11 passes a second instead of 21 took a quarter off
// the thread's time. A sound effect starts at the first pass after its
// frame: within 93 ms, 46 ms on average (plus what the device queues); a
// sound that trails its picture by less than about a tenth of a second is
// not noticed as late.
constexpr int kChunkSize = 4096;
constexpr int kFirstMixerChannels = 16;
// Silence the streams overwrite: any length serves, since it loops.
constexpr std::size_t kCarrierBytes = 4096;

bool OpenMixer() {
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) == 0) return true;
    // A driver that started but found no device keeps the subsystem up.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

bool Audio::Open() {
    Close();
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    open_ = OpenMixer();
    if (!open_) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open_ = OpenMixer();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (open_) {
        Mix_AllocateChannels(kFirstMixerChannels);
        owners_.assign(kFirstMixerChannels, 0);
        streams_.assign(kFirstMixerChannels, nullptr);
        silence_.assign(kCarrierBytes, 0);
        carrier_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
    }
    return open_;
}

void Audio::Close() {
    // No decode may finish into a closed mixer.
    SoundLoads().Stop();
    if (open_) {
        Mix_HaltChannel(-1);
        if (carrier_) Mix_FreeChunk(carrier_);
        carrier_ = nullptr;
        Mix_CloseAudio();
    }
    Mix_Quit();
    open_ = false;
    owners_.clear();
    streams_.clear();
    silence_.clear();
}

void Audio::SetStreamOn(int channel, const void* stream) {
    if (channel >= 0 && static_cast<std::size_t>(channel) < streams_.size()) {
        streams_[static_cast<std::size_t>(channel)] = stream;
    }
}

void Audio::HaltStream(const void* stream) {
    for (std::size_t channel = 0; channel < streams_.size(); ++channel) {
        if (streams_[channel] != stream) continue;
        streams_[channel] = nullptr;
        const int c = static_cast<int>(channel);
        if (Mix_Playing(c) && Mix_GetChunk(c) == carrier_) Mix_HaltChannel(c);
    }
}

int Audio::ChannelFor(int handle, int previous) {
    if (!open_) return -1;
    if (Owns(handle, previous)) return previous;
    const int count = static_cast<int>(owners_.size());
    for (int channel = 0; channel < count; ++channel) {
        if (!Mix_Playing(channel)) {
            owners_[static_cast<std::size_t>(channel)] = handle;
            return channel;
        }
    }
    Mix_AllocateChannels(count * 2);
    owners_.resize(static_cast<std::size_t>(count) * 2, 0);
    streams_.resize(static_cast<std::size_t>(count) * 2, nullptr);
    owners_[static_cast<std::size_t>(count)] = handle;
    return count;
}

bool Audio::Owns(int handle, int channel) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < owners_.size() &&
           owners_[static_cast<std::size_t>(channel)] == handle;
}

}  // namespace sorivane::media::detail

// The mixer: opened at MediaInit, with one mixer channel lent to each
// playing sound handle.
#pragma once

#include <SDL_mixer.h>

#include <vector>

namespace sorivane::media::detail {

class Audio {
public:
    // Opens the sound device; when there is none, the dummy driver, which
    // plays in silence at the real pace so that sounds still end on time.
    // False only when even that fails: sounds are then kept but not played.
    bool Open();
    void Close();
    bool IsOpen() const { return open_; }

    // A channel for the handle to play on: its previous one if it still
    // holds it, else one that is idle, else a new one.
    int ChannelFor(int handle, int previous);
    // Whether the channel is still the handle's.
    bool Owns(int handle, int channel) const;

    // The silent looping chunk that carries streamed sounds (music_stream.h).
    Mix_Chunk* Carrier() const { return carrier_; }
    // Which stream's effect fills the channel now; a stream that goes away
    // halts the channels it still fills.
    void SetStreamOn(int channel, const void* stream);
    void HaltStream(const void* stream);

private:
    bool open_ = false;
    std::vector<int> owners_;  // channel -> handle that last played on it (0 = none)
    std::vector<const void*> streams_;  // channel -> stream whose effect it has
    std::vector<Uint8> silence_;
    Mix_Chunk* carrier_ = nullptr;
};

Audio& AudioState();

}  // namespace sorivane::media::detail

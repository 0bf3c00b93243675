// The mixer: opened at MediaInit, with one mixer channel lent to each
// playing sound handle.
#pragma once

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

private:
    bool open_ = false;
    std::vector<int> owners_;  // channel -> handle that last played on it (0 = none)
};

Audio& AudioState();

}  // namespace sorivane::media::detail

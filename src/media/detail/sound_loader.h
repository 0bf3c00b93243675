// Sound effects decoded off the main thread: one worker turns encoded bytes
// into mixer chunks. The handle exists at once and becomes playable when
// its chunk is there; playing it before then waits for that one decode.
#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/detail/worker_queue.h"

namespace sorivane::media::detail {

// A sound handle's ticket for its decode.
struct ChunkLoad {
    std::uint64_t job = 0;
};

class SoundLoader {
public:
    SoundLoader();

    // Queues the decode of a copy of the bytes.
    std::shared_ptr<ChunkLoad> Submit(const void* bytes, std::size_t size);
    // The chunk of a load, decoding it on this thread if the worker has not
    // started it; the caller owns it from now on. Null when undecodable.
    Mix_Chunk* Take(const std::shared_ptr<ChunkLoad>& load);
    // The chunk if the decode is done (the caller owns it), else null with
    // *ready false.
    Mix_Chunk* TakeIfDone(const std::shared_ptr<ChunkLoad>& load, bool* ready);
    // The handle is gone: its chunk is freed whenever the decode ends.
    void Abandon(const std::shared_ptr<ChunkLoad>& load);
    // Decodes queued or running.
    int Unfinished();
    // Ends the worker (before the mixer closes); queued loads are dropped
    // as undecodable.
    void Stop();

private:
    static Mix_Chunk* Decode(const std::vector<unsigned char>& bytes);

    WorkerQueue<std::vector<unsigned char>, Mix_Chunk*> queue_;
};

SoundLoader& SoundLoads();

}  // namespace sorivane::media::detail

// Sound effects decoded off the main thread: one worker turns encoded bytes
// into mixer chunks. The handle exists at once and becomes playable when
// its chunk is there; playing it before then waits for that one decode.
#pragma once

#include <SDL_mixer.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sorivane::media::detail {

// One decode. Shared by the sound record and the worker, so either may let
// go first.
struct ChunkLoad {
    std::vector<unsigned char> bytes;  // a copy; freed once decoded
    Mix_Chunk* chunk = nullptr;        // the result; null when undecodable
    bool done = false;
    bool abandoned = false;  // the handle was released: the worker frees the result
};

class SoundLoader {
public:
    SoundLoader() = default;
    SoundLoader(const SoundLoader&) = delete;
    SoundLoader& operator=(const SoundLoader&) = delete;
    ~SoundLoader();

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
    void WorkerLoop();
    void Finish(ChunkLoad& load, Mix_Chunk* chunk);  // with the mutex held

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<ChunkLoad>> queue_;
    int running_ = 0;
    std::thread worker_;
    bool stopping_ = false;
};

SoundLoader& SoundLoads();

}  // namespace sorivane::media::detail

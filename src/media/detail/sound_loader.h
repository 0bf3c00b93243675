// Sounds made ready off the main thread: one worker reads a sound's bytes
// (from a pack, or a copy it was given) and opens them as a stream (Ogg
// Vorbis) or decodes them into a mixer chunk. The handle exists at once
// and becomes playable when that is done; playing it before then waits for
// that one sound.
#pragma once

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/detail/music_stream.h"
#include "media/detail/worker_queue.h"
#include "platform/read_only_file.h"

namespace sorivane::media::detail {

// A sound handle's ticket for its load.
struct SoundLoad {
    std::uint64_t job = 0;
};

// What a load reads: bytes already copied, or, with a pack, the entry at
// offset and size, read by the worker.
struct SoundSource {
    std::vector<unsigned char> bytes;
    std::shared_ptr<const platform::ReadOnlyFile> pack;
    std::size_t offset = 0;
    std::size_t size = 0;
};

// What a load made: a stream, a chunk, or neither for bytes no decoder
// takes (or an entry that could not be read).
struct LoadedSound {
    Mix_Chunk* chunk = nullptr;
    std::unique_ptr<MusicStream> stream;
};

class SoundLoader {
public:
    SoundLoader();

    // Queues the load.
    std::shared_ptr<SoundLoad> Submit(SoundSource source);
    // The sound of a load, made on this thread if the worker has not
    // started it; the caller owns it from now on.
    LoadedSound Take(const std::shared_ptr<SoundLoad>& load);
    // The sound if the load is done (the caller owns it), else nothing
    // with *ready false.
    LoadedSound TakeIfDone(const std::shared_ptr<SoundLoad>& load, bool* ready);
    // The handle is gone: its sound is freed whenever the load ends.
    void Abandon(const std::shared_ptr<SoundLoad>& load);
    // Loads queued or running.
    int Unfinished();
    // Ends the worker (before the mixer closes); queued loads are dropped
    // as unreadable.
    void Stop();

    // The load itself, on whichever thread runs it: a stream where the
    // bytes are Ogg Vorbis, else a decoded chunk. The mixer must be open.
    static LoadedSound Load(SoundSource& source);

private:
    WorkerQueue<SoundSource, LoadedSound> queue_;
};

SoundLoader& SoundLoads();

}  // namespace sorivane::media::detail

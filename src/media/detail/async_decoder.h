// Background picture decoding: one worker thread per core turns encoded bytes
// into surfaces; the main thread collects them and makes the textures, since
// the renderer may only be used there.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/detail/worker_queue.h"

namespace sorivane::media::detail {

struct PackSource;

struct DecodedPicture {
    std::uint64_t job = 0;
    int handle = 0;
    SDL_Surface* surface = nullptr;  // null when the bytes were not a picture
};

class AsyncDecoder {
public:
    AsyncDecoder();

    // Queues a decode for a picture handle. The bytes must stay alive until
    // the job is finished, taken or cancelled.
    std::uint64_t Submit(int handle, const void* bytes, std::size_t size);
    // Queues a decode of a pack entry ahead of its use. Such decodes are
    // not counted by Unfinished: nothing waits for them.
    std::uint64_t SubmitLookAhead(int handle, std::shared_ptr<const PackSource> source);
    // The decodes finished so far; the caller owns the surfaces.
    std::vector<DecodedPicture> TakeFinished();
    // The result of one job, decoding it on this thread if no worker has
    // started it yet. Null surface when it was not a picture or the job is
    // unknown.
    DecodedPicture Wait(std::uint64_t job);
    // Forgets a job: a queued one is dropped, a running one's result freed.
    void Cancel(std::uint64_t job);
    // Jobs queued, running or finished but not yet taken, look-ahead
    // decodes left out.
    int Unfinished();
    // Joins the workers and frees every result not taken.
    void Stop();

private:
    struct Job {
        int handle;
        const void* bytes;
        std::size_t size;
        std::shared_ptr<const PackSource> source;  // set for a look-ahead decode
    };

    static DecodedPicture Decode(const Job& job);

    WorkerQueue<Job, DecodedPicture> queue_;
};

AsyncDecoder& Decoder();

}  // namespace sorivane::media::detail

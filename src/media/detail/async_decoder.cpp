/*
 * Wraps a worker queue whose jobs decode pictures into SDL surfaces. Submit and SubmitLookAhead
 * return a job id, which Wait and Cancel take back, while TakeFinished collects whatever is done.
 * Surfaces handed out belong to the caller; the queue's clean-up function frees the others.
 */
#include "media/detail/async_decoder.h"

#include <thread>

#include "media/detail/handles.h"
#include "media/detail/picture_decode.h"

namespace sorivane::media::detail {

AsyncDecoder::AsyncDecoder()
    : queue_(std::thread::hardware_concurrency(), &AsyncDecoder::Decode,
             [](DecodedPicture& decoded) { SDL_FreeSurface(decoded.surface); }) {}

DecodedPicture AsyncDecoder::Decode(const Job& job) {
    // A source marks a look-ahead job, whose bytes and size are unset; the job's shared pointer
    // keeps the source alive.
    SDL_Surface* surface = job.source ? DecodePackSource(*job.source) : DecodePicture(job.bytes, job.size);
    // The job id is not known here, so it stays 0 until TakeFinished or Wait fills it in.
    return DecodedPicture{0, job.handle, surface};
}

std::uint64_t AsyncDecoder::Submit(int handle, const void* bytes, std::size_t size) {
    return queue_.Submit(Job{handle, bytes, size, nullptr});
}

std::uint64_t AsyncDecoder::SubmitLookAhead(int handle, std::shared_ptr<const PackSource> source) {
    return queue_.Submit(Job{handle, nullptr, 0, std::move(source)}, false);
}

std::vector<DecodedPicture> AsyncDecoder::TakeFinished() {
    std::vector<DecodedPicture> taken;
    for (auto& finished : queue_.TakeFinished()) {
        finished.result.job = finished.id;
        taken.push_back(finished.result);
    }
    return taken;
}

DecodedPicture AsyncDecoder::Wait(std::uint64_t job) {
    DecodedPicture decoded = queue_.Wait(job);
    decoded.job = job;
    return decoded;
}

void AsyncDecoder::Cancel(std::uint64_t job) { queue_.Cancel(job); }

int AsyncDecoder::Unfinished() { return queue_.Pending() + queue_.Untaken(); }

void AsyncDecoder::Stop() { queue_.Stop(); }

}  // namespace sorivane::media::detail

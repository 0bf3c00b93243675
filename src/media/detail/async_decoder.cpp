#include "media/detail/async_decoder.h"

#include <algorithm>

#include "media/detail/picture_decode.h"

namespace sorivane::media::detail {

AsyncDecoder::~AsyncDecoder() { Stop(); }

void AsyncDecoder::StartWorkers() {
    // Called with the mutex held.
    if (!workers_.empty()) return;
    stopping_ = false;
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

std::uint64_t AsyncDecoder::Submit(int handle, const void* bytes, std::size_t size) {
    std::lock_guard lock(mutex_);
    StartWorkers();
    const std::uint64_t id = nextJob_++;
    queue_.push_back(Job{id, handle, bytes, size});
    wake_.notify_one();
    return id;
}

void AsyncDecoder::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            // SDL keeps per-thread error text for threads it did not start.
            SDL_TLSCleanup();
            return;
        }
        const Job job = queue_.front();
        queue_.pop_front();
        running_.push_back(job.id);
        lock.unlock();
        SDL_Surface* surface = DecodePicture(job.bytes, job.size);
        lock.lock();
        running_.erase(std::find(running_.begin(), running_.end(), job.id));
        auto cancelled = std::find(cancelled_.begin(), cancelled_.end(), job.id);
        if (cancelled != cancelled_.end()) {
            cancelled_.erase(cancelled);
            SDL_FreeSurface(surface);
        } else {
            done_.push_back(DecodedPicture{job.id, job.handle, surface});
        }
        finished_.notify_all();
    }
}

std::vector<DecodedPicture> AsyncDecoder::TakeFinished() {
    std::lock_guard lock(mutex_);
    std::vector<DecodedPicture> taken;
    taken.swap(done_);
    return taken;
}

bool AsyncDecoder::IsRunning(std::uint64_t job) const {
    return std::find(running_.begin(), running_.end(), job) != running_.end();
}

DecodedPicture AsyncDecoder::Wait(std::uint64_t job) {
    std::unique_lock lock(mutex_);
    auto queued = std::find_if(queue_.begin(), queue_.end(),
                               [job](const Job& j) { return j.id == job; });
    if (queued != queue_.end()) {
        const Job mine = *queued;
        queue_.erase(queued);
        lock.unlock();
        return DecodedPicture{mine.id, mine.handle, DecodePicture(mine.bytes, mine.size)};
    }
    finished_.wait(lock, [&] { return !IsRunning(job); });
    auto found = std::find_if(done_.begin(), done_.end(),
                              [job](const DecodedPicture& d) { return d.job == job; });
    if (found == done_.end()) return DecodedPicture{job, 0, nullptr};
    DecodedPicture result = *found;
    done_.erase(found);
    return result;
}

void AsyncDecoder::Cancel(std::uint64_t job) {
    std::lock_guard lock(mutex_);
    auto queued = std::find_if(queue_.begin(), queue_.end(),
                               [job](const Job& j) { return j.id == job; });
    if (queued != queue_.end()) {
        queue_.erase(queued);
        return;
    }
    if (IsRunning(job)) {
        cancelled_.push_back(job);
        return;
    }
    auto found = std::find_if(done_.begin(), done_.end(),
                              [job](const DecodedPicture& d) { return d.job == job; });
    if (found != done_.end()) {
        SDL_FreeSurface(found->surface);
        done_.erase(found);
    }
}

int AsyncDecoder::Unfinished() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size() + running_.size() - cancelled_.size() + done_.size());
}

void AsyncDecoder::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    for (DecodedPicture& result : done_) SDL_FreeSurface(result.surface);
    done_.clear();
    running_.clear();
    cancelled_.clear();
    stopping_ = false;
}

AsyncDecoder& Decoder() {
    static AsyncDecoder decoder;
    return decoder;
}

}  // namespace sorivane::media::detail

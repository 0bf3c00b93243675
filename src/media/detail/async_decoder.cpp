#include "media/detail/async_decoder.h"

#include <algorithm>

#include "media/detail/background_priority.h"

#include "media/detail/handles.h"
#include "media/detail/picture_decode.h"

namespace sorivane::media::detail {

namespace {
void Forget(std::vector<std::uint64_t>& jobs, std::uint64_t job) {
    auto found = std::find(jobs.begin(), jobs.end(), job);
    if (found != jobs.end()) jobs.erase(found);
}
}  // namespace

AsyncDecoder::~AsyncDecoder() { Stop(); }

void AsyncDecoder::StartWorkers() {
    // Called with the mutex held.
    if (!workers_.empty()) return;
    stopping_ = false;
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

std::uint64_t AsyncDecoder::Queue(Job job) {
    std::lock_guard lock(mutex_);
    StartWorkers();
    job.id = nextJob_++;
    if (job.source) lookAhead_.push_back(job.id);
    queue_.push_back(std::move(job));
    wake_.notify_one();
    return queue_.back().id;
}

std::uint64_t AsyncDecoder::Submit(int handle, const void* bytes, std::size_t size) {
    return Queue(Job{0, handle, bytes, size, nullptr});
}

std::uint64_t AsyncDecoder::SubmitLookAhead(int handle, std::shared_ptr<const PackSource> source) {
    return Queue(Job{0, handle, nullptr, 0, std::move(source)});
}

SDL_Surface* AsyncDecoder::Decode(const Job& job) {
    return job.source ? DecodePackSource(*job.source) : DecodePicture(job.bytes, job.size);
}

void AsyncDecoder::WorkerLoop() {
    LowerThisThreadsPriority();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            // SDL keeps per-thread error text for threads it did not start.
            SDL_TLSCleanup();
            return;
        }
        const Job job = std::move(queue_.front());
        queue_.pop_front();
        running_.push_back(job.id);
        lock.unlock();
        SDL_Surface* surface = Decode(job);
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
    for (const DecodedPicture& result : taken) Forget(lookAhead_, result.job);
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
        const Job mine = std::move(*queued);
        queue_.erase(queued);
        Forget(lookAhead_, job);
        lock.unlock();
        return DecodedPicture{mine.id, mine.handle, Decode(mine)};
    }
    finished_.wait(lock, [&] { return !IsRunning(job); });
    Forget(lookAhead_, job);
    auto found = std::find_if(done_.begin(), done_.end(),
                              [job](const DecodedPicture& d) { return d.job == job; });
    if (found == done_.end()) return DecodedPicture{job, 0, nullptr};
    DecodedPicture result = *found;
    done_.erase(found);
    return result;
}

void AsyncDecoder::Cancel(std::uint64_t job) {
    std::lock_guard lock(mutex_);
    Forget(lookAhead_, job);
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
    std::size_t lookAhead = 0;
    for (std::uint64_t id : lookAhead_) {
        if (std::find(cancelled_.begin(), cancelled_.end(), id) == cancelled_.end()) ++lookAhead;
    }
    return static_cast<int>(queue_.size() + running_.size() - cancelled_.size() + done_.size() - lookAhead);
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
    lookAhead_.clear();
    stopping_ = false;
}

AsyncDecoder& Decoder() {
    static AsyncDecoder decoder;
    return decoder;
}

}  // namespace sorivane::media::detail

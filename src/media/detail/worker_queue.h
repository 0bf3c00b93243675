// Jobs done off the thread that queues them: worker threads take the jobs
// in the order they were queued, and the main thread picks the results up
// by the job's id, or waits for one it needs now. The picture decoder and
// the sound loader are built on it.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "media/detail/background_priority.h"

namespace sorivane::media::detail {

template <class Job, class Result>
class WorkerQueue {
public:
    struct Finished {
        std::uint64_t id;
        Result result;
    };

    // work runs a job (on a worker, or on the caller of Wait), and may take
    // what the job holds; discard frees a result nobody will take. Workers
    // start with the first job.
    WorkerQueue(unsigned workers, std::function<Result(Job&)> work, std::function<void(Result&)> discard)
        : workerCount_(std::max(1u, workers)), work_(std::move(work)), discard_(std::move(discard)) {}
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;
    ~WorkerQueue() { Stop(); }

    // Queues a job; its id is never 0. A job not counted (work done ahead
    // in case it is needed) is left out of Pending and Untaken.
    std::uint64_t Submit(Job job, bool counted = true) {
        std::lock_guard lock(mutex_);
        if (workers_.empty()) {
            for (unsigned i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { WorkerLoop(); });
        }
        const std::uint64_t id = nextId_++;
        queue_.push_back(Queued{id, counted, std::move(job)});
        wake_.notify_one();
        return id;
    }

    // The results finished so far and not taken, in the order their jobs
    // were queued; the caller owns them.
    std::vector<Finished> TakeFinished() {
        std::lock_guard lock(mutex_);
        std::vector<Finished> taken;
        taken.reserve(done_.size());
        for (Done& done : done_) taken.push_back(Finished{done.id, std::move(done.result)});
        done_.clear();
        std::sort(taken.begin(), taken.end(), [](const Finished& a, const Finished& b) { return a.id < b.id; });
        return taken;
    }

    // The result of one job, done on this thread if no worker has started
    // it yet, else waited for. An empty result for a job unknown, cancelled
    // or dropped by Stop.
    Result Wait(std::uint64_t id) {
        std::unique_lock lock(mutex_);
        auto queued = FindQueued(id);
        if (queued != queue_.end()) {
            Job job = std::move(queued->job);
            queue_.erase(queued);
            lock.unlock();
            return work_(job);
        }
        finished_.wait(lock, [&] { return FindRunning(id) == running_.end(); });
        return TakeDone(id);
    }

    // The result when the job has finished (*ready true; also for a job
    // unknown, with an empty result); *ready false while it is queued or
    // running.
    Result TakeIfDone(std::uint64_t id, bool* ready) {
        std::lock_guard lock(mutex_);
        *ready = FindQueued(id) == queue_.end() && FindRunning(id) == running_.end();
        return *ready ? TakeDone(id) : Result{};
    }

    // Nobody wants the job any more: dropped when queued, its result freed
    // when it finishes or has finished.
    void Cancel(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        auto queued = FindQueued(id);
        if (queued != queue_.end()) {
            queue_.erase(queued);
            return;
        }
        auto running = FindRunning(id);
        if (running != running_.end()) {
            running->cancelled = true;
            return;
        }
        Result result = TakeDone(id);
        discard_(result);
    }

    // Counted jobs queued or running.
    int Pending() {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const Queued& queued : queue_) count += queued.counted ? 1 : 0;
        for (const Running& running : running_) count += running.counted && !running.cancelled ? 1 : 0;
        return count;
    }

    // Counted jobs finished whose results were not taken.
    int Untaken() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(std::count_if(done_.begin(), done_.end(), [](const Done& d) { return d.counted; }));
    }

    // Drops the queued jobs, lets the workers end the ones they run, joins
    // them and frees every result not taken. Jobs queued after it start
    // the workers again.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
        workers_.clear();
        std::lock_guard lock(mutex_);
        for (Done& done : done_) discard_(done.result);
        done_.clear();
        running_.clear();
        stopping_ = false;
        finished_.notify_all();
    }

private:
    struct Queued {
        std::uint64_t id;
        bool counted;
        Job job;
    };
    struct Running {
        std::uint64_t id;
        bool counted;
        bool cancelled;
    };
    struct Done {
        std::uint64_t id;
        bool counted;
        Result result;
    };

    typename std::deque<Queued>::iterator FindQueued(std::uint64_t id) {
        return std::find_if(queue_.begin(), queue_.end(), [id](const Queued& q) { return q.id == id; });
    }
    typename std::vector<Running>::iterator FindRunning(std::uint64_t id) {
        return std::find_if(running_.begin(), running_.end(), [id](const Running& r) { return r.id == id; });
    }
    // With the mutex held.
    Result TakeDone(std::uint64_t id) {
        auto found = std::find_if(done_.begin(), done_.end(), [id](const Done& d) { return d.id == id; });
        if (found == done_.end()) return Result{};
        Result result = std::move(found->result);
        done_.erase(found);
        return result;
    }

    void WorkerLoop() {
        LowerThisThreadsPriority();
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                // SDL keeps per-thread error text for threads it did not start.
                SDL_TLSCleanup();
                return;
            }
            Queued job = std::move(queue_.front());
            queue_.pop_front();
            running_.push_back(Running{job.id, job.counted, false});
            lock.unlock();
            Result result = work_(job.job);
            lock.lock();
            auto running = FindRunning(job.id);
            if (running->cancelled) {
                discard_(result);
            } else {
                done_.push_back(Done{job.id, job.counted, std::move(result)});
            }
            running_.erase(running);
            finished_.notify_all();
        }
    }

    const unsigned workerCount_;
    const std::function<Result(Job&)> work_;
    const std::function<void(Result&)> discard_;
    std::mutex mutex_;
    std::condition_variable wake_;      // a job was queued, or stop
    std::condition_variable finished_;  // a job finished
    std::deque<Queued> queue_;
    std::vector<Running> running_;
    std::vector<Done> done_;
    std::vector<std::thread> workers_;
    std::uint64_t nextId_ = 1;
    bool stopping_ = false;
};

}  // namespace sorivane::media::detail

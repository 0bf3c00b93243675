#include "media/detail/sound_loader.h"

#include <algorithm>

#include "media/detail/background_priority.h"

namespace sorivane::media::detail {

namespace {
Mix_Chunk* Decode(const std::vector<unsigned char>& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return source ? Mix_LoadWAV_RW(source, 1) : nullptr;
}
}  // namespace

SoundLoader::~SoundLoader() { Stop(); }

std::shared_ptr<ChunkLoad> SoundLoader::Submit(const void* bytes, std::size_t size) {
    auto load = std::make_shared<ChunkLoad>();
    const auto* first = static_cast<const unsigned char*>(bytes);
    load->bytes.assign(first, first + size);
    std::lock_guard lock(mutex_);
    if (!worker_.joinable()) {
        stopping_ = false;
        worker_ = std::thread([this] { WorkerLoop(); });
    }
    queue_.push_back(load);
    wake_.notify_one();
    return load;
}

void SoundLoader::Finish(ChunkLoad& load, Mix_Chunk* chunk) {
    load.bytes = {};
    load.done = true;
    if (load.abandoned) {
        if (chunk) Mix_FreeChunk(chunk);
    } else {
        load.chunk = chunk;
    }
    finished_.notify_all();
}

void SoundLoader::WorkerLoop() {
    LowerThisThreadsPriority();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            // SDL keeps per-thread error text for threads it did not start.
            SDL_TLSCleanup();
            return;
        }
        std::shared_ptr<ChunkLoad> load = queue_.front();
        queue_.pop_front();
        ++running_;
        lock.unlock();
        Mix_Chunk* chunk = Decode(load->bytes);
        lock.lock();
        --running_;
        Finish(*load, chunk);
    }
}

Mix_Chunk* SoundLoader::Take(const std::shared_ptr<ChunkLoad>& load) {
    std::unique_lock lock(mutex_);
    auto queued = std::find(queue_.begin(), queue_.end(), load);
    if (queued != queue_.end()) {
        queue_.erase(queued);
        lock.unlock();
        Mix_Chunk* chunk = Decode(load->bytes);
        lock.lock();
        Finish(*load, chunk);
    }
    finished_.wait(lock, [&] { return load->done; });
    Mix_Chunk* chunk = load->chunk;
    load->chunk = nullptr;
    return chunk;
}

Mix_Chunk* SoundLoader::TakeIfDone(const std::shared_ptr<ChunkLoad>& load, bool* ready) {
    std::lock_guard lock(mutex_);
    *ready = load->done;
    Mix_Chunk* chunk = load->chunk;
    load->chunk = nullptr;
    return chunk;
}

void SoundLoader::Abandon(const std::shared_ptr<ChunkLoad>& load) {
    std::lock_guard lock(mutex_);
    load->abandoned = true;
    auto queued = std::find(queue_.begin(), queue_.end(), load);
    if (queued != queue_.end()) queue_.erase(queued);
    if (load->chunk) Mix_FreeChunk(load->chunk);
    load->chunk = nullptr;
}

int SoundLoader::Unfinished() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size()) + running_;
}

void SoundLoader::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (const auto& load : queue_) {
            load->done = true;
            load->bytes = {};
        }
        queue_.clear();
    }
    wake_.notify_all();
    // The worker ends after the decode it is running, if any.
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    finished_.notify_all();
}

SoundLoader& SoundLoads() {
    static SoundLoader loader;
    return loader;
}

}  // namespace sorivane::media::detail

/*
 * Runs sound loads as jobs on a queue with one worker. Submit wraps the job number in a ticket,
 * and Take, TakeIfDone and Abandon pass that number back to the queue to wait for, poll or cancel
 * the job.
 */
#include "media/detail/sound_loader.h"

namespace sorivane::media::detail {

namespace {

// Clearing both members leaves an empty sound, so freeing the same one twice does no harm.
void Free(LoadedSound& loaded) {
    if (loaded.chunk) Mix_FreeChunk(loaded.chunk);
    loaded.chunk = nullptr;
    loaded.stream.reset();
}

}  // namespace

SoundLoader::SoundLoader() : queue_(1, &SoundLoader::Load, &Free) {}

LoadedSound SoundLoader::Load(SoundSource& source) {
    std::vector<unsigned char> bytes = std::move(source.bytes);
    if (source.pack && !source.pack->CopyOut(source.offset, source.size, &bytes)) return {};
    LoadedSound loaded;
    loaded.stream = MusicStream::OpenTaking(bytes);
    if (!loaded.stream && !bytes.empty()) {
        // The RWops only points into bytes. Mix_LoadWAV_RW closes it (the 1) and decodes into
        // memory of its own, so bytes may go when this returns.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        loaded.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    return loaded;
}

std::shared_ptr<SoundLoad> SoundLoader::Submit(SoundSource source) {
    auto load = std::make_shared<SoundLoad>();
    load->job = queue_.Submit(std::move(source));
    return load;
}

LoadedSound SoundLoader::Take(const std::shared_ptr<SoundLoad>& load) { return queue_.Wait(load->job); }

LoadedSound SoundLoader::TakeIfDone(const std::shared_ptr<SoundLoad>& load, bool* ready) {
    return queue_.TakeIfDone(load->job, ready);
}

void SoundLoader::Abandon(const std::shared_ptr<SoundLoad>& load) { queue_.Cancel(load->job); }

int SoundLoader::Unfinished() { return queue_.Pending(); }

void SoundLoader::Stop() { queue_.Stop(); }

}  // namespace sorivane::media::detail

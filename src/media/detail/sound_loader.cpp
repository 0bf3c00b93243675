#include "media/detail/sound_loader.h"

namespace sorivane::media::detail {

SoundLoader::SoundLoader()
    : queue_(1, &SoundLoader::Decode, [](Mix_Chunk*& chunk) {
          if (chunk) Mix_FreeChunk(chunk);
      }) {}

Mix_Chunk* SoundLoader::Decode(const std::vector<unsigned char>& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return source ? Mix_LoadWAV_RW(source, 1) : nullptr;
}

std::shared_ptr<ChunkLoad> SoundLoader::Submit(const void* bytes, std::size_t size) {
    const auto* first = static_cast<const unsigned char*>(bytes);
    auto load = std::make_shared<ChunkLoad>();
    load->job = queue_.Submit(std::vector<unsigned char>(first, first + size));
    return load;
}

Mix_Chunk* SoundLoader::Take(const std::shared_ptr<ChunkLoad>& load) { return queue_.Wait(load->job); }

Mix_Chunk* SoundLoader::TakeIfDone(const std::shared_ptr<ChunkLoad>& load, bool* ready) {
    return queue_.TakeIfDone(load->job, ready);
}

void SoundLoader::Abandon(const std::shared_ptr<ChunkLoad>& load) { queue_.Cancel(load->job); }

int SoundLoader::Unfinished() { return queue_.Pending(); }

void SoundLoader::Stop() { queue_.Stop(); }

}  // namespace sorivane::media::detail

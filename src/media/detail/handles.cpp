/*
 * Keeps pictures and sounds in one list of slots, a handle being the slot's one-based position
 * plus base_. Typed lookups go through Find, so an unknown, taken or wrong-kind handle gives null.
 * Take only hands a record over; its SDL objects live until ReleaseResource gets it.
 */
#include "media/detail/handles.h"
#include "media/detail/music_stream.h"
#include "media/detail/premultiplied.h"
#include "media/detail/sound_loader.h"

namespace sorivane::media::detail {

int HandleTable::Add(Resource resource) {
    slots_.push_back(std::make_unique<Resource>(std::move(resource)));
    return base_ + static_cast<int>(slots_.size());
}

Resource* HandleTable::Find(int handle) {
    // The first test also keeps the subtraction positive, so the cast to an unsigned type cannot
    // wrap.
    if (handle <= base_ || static_cast<std::size_t>(handle - base_) > slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(handle - base_) - 1].get();
}

Picture* HandleTable::FindPicture(int handle) {
    Resource* resource = Find(handle);
    return resource ? std::get_if<Picture>(resource) : nullptr;
}

Sound* HandleTable::FindSound(int handle) {
    Resource* resource = Find(handle);
    return resource ? std::get_if<Sound>(resource) : nullptr;
}

std::unique_ptr<Resource> HandleTable::Take(int handle) {
    if (!Find(handle)) return nullptr;
    // The emptied slot stays in the list: erasing it would shift every later handle onto another
    // record.
    return std::move(slots_[static_cast<std::size_t>(handle - base_) - 1]);
}

std::vector<int> HandleTable::Live() const {
    std::vector<int> live;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i]) live.push_back(base_ + static_cast<int>(i + 1));
    }
    return live;
}

void HandleTable::Reset() {
    // Must precede the clear, which loses the count: after three handles from base 0, base_
    // becomes 3 and the next Add returns 4.
    base_ += static_cast<int>(slots_.size());
    slots_.clear();
}

void ReleaseResource(Resource& resource) {
    if (auto* picture = std::get_if<Picture>(&resource)) {
        if (picture->texture) SDL_DestroyTexture(picture->texture);
        picture->texture = nullptr;
        DropStraightCopy(*picture);
    } else if (auto* sound = std::get_if<Sound>(&resource)) {
        // Mix_FreeChunk halts every channel still playing it; a stream
        // halts its channel as it goes.
        if (sound->chunk) Mix_FreeChunk(sound->chunk);
        sound->chunk = nullptr;
        sound->stream.reset();
        // Abandon needs the load, so the record's reference goes only afterwards.
        if (sound->load) SoundLoads().Abandon(sound->load);
        sound->load.reset();
    }
}

}  // namespace sorivane::media::detail

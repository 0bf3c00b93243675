#include "media/detail/large_buffers.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "platform/bulk_memory.h"

namespace sorivane::media::detail {

namespace {

constexpr std::size_t kSmallPage = 4096;
constexpr std::size_t kHugePage = platform::kBulkBlockBytes;
// A buffer is mapped in whole huge pages when that wastes no more than
// this (an 800x600 picture: 170 KB); otherwise its tail is ordinary pages.
constexpr std::size_t kMostWasted = std::size_t{768} << 10;

std::size_t RoundUp(std::size_t size, std::size_t step) { return (size + step - 1) / step * step; }

bool MayBeLarge(const void* memory) { return (reinterpret_cast<std::uintptr_t>(memory) & (kHugePage - 1)) == 0; }

}  // namespace

void* LargeBufferHeap::MapLarge(std::size_t size) {
    if (size > SIZE_MAX - 2 * kHugePage) return nullptr;
    const std::size_t whole = RoundUp(size, kHugePage);
    const std::size_t length = whole - size <= kMostWasted ? whole : RoundUp(size, kSmallPage);
    char* mapped = platform::MapOnHugePages(length);
    if (mapped == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    large_[mapped] = Mapping{size, length};
    mappedBytes_ += length;
    return mapped;
}

void* LargeBufferHeap::Allocate(std::size_t size) {
    if (size >= kLargeBufferBytes) {
        if (void* large = MapLarge(size)) return large;
    }
    return small_.allocate(size);
}

void* LargeBufferHeap::AllocateZeroed(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    // A new mapping is zeroed by the system.
    if (count * size >= kLargeBufferBytes) {
        if (void* large = MapLarge(count * size)) return large;
    }
    return small_.allocateZeroed(count, size);
}

void* LargeBufferHeap::Resize(void* memory, std::size_t size) {
    if (memory == nullptr) return Allocate(size);
    std::size_t asked = 0;
    if (MayBeLarge(memory)) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = large_.find(memory);
        if (found != large_.end()) {
            // Still large and within the mapping: the buffer stays.
            if (size >= kLargeBufferBytes && size <= found->second.length) {
                found->second.asked = size;
                return memory;
            }
            asked = found->second.asked;
        }
    }
    // What the small allocator gave stays with it, even when it grows large.
    if (asked == 0) return small_.resize(memory, size);
    void* moved = Allocate(size);
    if (moved == nullptr) return nullptr;  // the old buffer is kept, as realloc does
    std::memcpy(moved, memory, asked < size ? asked : size);
    Release(memory);
    return moved;
}

void LargeBufferHeap::Release(void* memory) {
    if (memory == nullptr) return;
    if (MayBeLarge(memory)) {
        std::size_t length = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto found = large_.find(memory);
            if (found != large_.end()) {
                length = found->second.length;
                large_.erase(found);
                mappedBytes_ -= length;
            }
        }
        if (length != 0) {
            platform::UnmapHugePages(static_cast<char*>(memory), length);
            return;
        }
    }
    small_.release(memory);
}

bool LargeBufferHeap::Holds(const void* memory) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return large_.count(memory) != 0;
}

std::size_t LargeBufferHeap::MappedBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mappedBytes_;
}

void RouteLargeSdlBuffers() {
    if (kAddressSanitizer) return;
    static std::once_flag routed;
    std::call_once(routed, [] {
        SmallAllocator small{};
        SDL_GetMemoryFunctions(&small.allocate, &small.allocateZeroed, &small.resize, &small.release);
        // Never destroyed: SDL may free what it holds at the very end.
        static LargeBufferHeap* heap = new LargeBufferHeap(small);
        SDL_SetMemoryFunctions([](std::size_t size) { return heap->Allocate(size); },
                               [](std::size_t count, std::size_t size) { return heap->AllocateZeroed(count, size); },
                               [](void* memory, std::size_t size) { return heap->Resize(memory, size); },
                               [](void* memory) { heap->Release(memory); });
    });
}

}  // namespace sorivane::media::detail

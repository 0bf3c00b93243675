// Large buffers for SDL (decoded pictures, the software renderer's
// textures and back buffer, decoded sounds) from memory that may be backed
// by huge pages.
//
// A fresh buffer costs a page fault per 4 KB page at its first touch: some
// 10-20 us each on a virtual machine, 5-9 ms for one decoded 800x600
// picture, paid three times before the title's first background shows
// (decoded, converted, uploaded). Faulted in 2 MB at a time, the same
// picture costs a fraction of a millisecond.
#pragma once

#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace sorivane::media::detail {

// Makes SDL, and SDL_image, SDL_ttf and SDL_mixer, which allocate through
// it, take buffers of kLargeBufferBytes and more from a LargeBufferHeap.
// Called by MediaInit before SDL starts; once per process, later calls do
// nothing. The routing stays for the process's life (memory SDL holds must
// be freed by the heap that gave it); what SDL took before is still freed
// by the allocator that gave it. Does nothing on Windows, where huge pages
// need a privilege players do not have.
void RouteLargeSdlBuffers();

constexpr std::size_t kLargeBufferBytes = std::size_t{1} << 20;

// The address sanitizer checks only the buffers its own malloc gives: under
// it SDL keeps its allocator (GCC and Clang say so differently).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The allocator SDL had, for small buffers and for memory it did not give.
struct SmallAllocator {
    void* (*allocate)(std::size_t);
    void* (*allocateZeroed)(std::size_t, std::size_t);
    void* (*resize)(void*, std::size_t);
    void (*release)(void*);
};

// malloc, calloc, realloc and free in one: large buffers are mappings of
// their own, aligned to a huge page and advised to use them; the rest goes
// to the small allocator. Thread-safe (decoders and the sound thread
// allocate too).
class LargeBufferHeap {
public:
    explicit LargeBufferHeap(SmallAllocator small) : small_(small) {}
    LargeBufferHeap(const LargeBufferHeap&) = delete;
    LargeBufferHeap& operator=(const LargeBufferHeap&) = delete;

    void* Allocate(std::size_t size);
    // Zeroed, as calloc; null when count * size overflows.
    void* AllocateZeroed(std::size_t count, std::size_t size);
    void* Resize(void* memory, std::size_t size);
    void Release(void* memory);

    // Whether the heap gave this buffer (and has not taken it back).
    bool Holds(const void* memory) const;
    // Bytes mapped for the large buffers now held. For tests.
    std::size_t MappedBytes() const;

private:
    struct Mapping {
        std::size_t asked;   // what the caller asked for: what a resize copies
        std::size_t length;  // what was mapped
    };
    void* MapLarge(std::size_t size);

    SmallAllocator small_;
    mutable std::mutex mutex_;
    std::unordered_map<const void*, Mapping> large_;
    std::size_t mappedBytes_ = 0;
};

}  // namespace sorivane::media::detail

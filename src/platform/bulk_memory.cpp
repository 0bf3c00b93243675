#include "platform/bulk_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace sorivane::platform {

namespace {

constexpr std::size_t kSmallPageBytes = 4096;

std::size_t RoundUp(std::size_t size, std::size_t step) { return (size + step - 1) / step * step; }

}  // namespace

char* MapOnHugePages(std::size_t size) {
    if (size == 0 || size > SIZE_MAX - 2 * kBulkBlockBytes) return nullptr;
    // A huge page more than needed, so that an aligned start lies inside.
    const std::size_t reserved = size + kBulkBlockBytes;
    void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* start = static_cast<char*>(mapped);
    auto* data = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(start), kBulkBlockBytes));
    if (data > start) munmap(start, static_cast<std::size_t>(data - start));
    char* end = data + size;
    if (start + reserved > end) munmap(end, static_cast<std::size_t>(start + reserved - end));
    // Without the advice (or on a kernel that ignores it) the memory is
    // ordinary: slower to fill, nothing else changes.
    madvise(data, size, MADV_HUGEPAGE);
    return data;
}

void UnmapHugePages(char* data, std::size_t size) {
    if (data != nullptr) munmap(data, size);
}

BulkBlock::BulkBlock(std::size_t size, bool hugePages) {
    if (size == 0 || size > SIZE_MAX - 2 * kBulkBlockBytes) return;
    const std::size_t wanted = RoundUp(size, hugePages ? kBulkBlockBytes : kSmallPageBytes);
    if (hugePages) {
        data_ = MapOnHugePages(wanted);
    } else {
        void* mapped = mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        data_ = mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
    }
    if (data_ != nullptr) size_ = wanted;
}

BulkBlock::~BulkBlock() {
    if (data_ != nullptr) munmap(data_, size_);
}

}  // namespace sorivane::platform

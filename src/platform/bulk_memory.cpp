#include "platform/bulk_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace sorivane::platform {

namespace {

constexpr std::size_t kSmallPageBytes = 4096;

std::size_t RoundUp(std::size_t size, std::size_t step) { return (size + step - 1) / step * step; }

}  // namespace

BulkBlock::BulkBlock(std::size_t size, bool hugePages) {
    if (size == 0 || size > SIZE_MAX - 2 * kBulkBlockBytes) return;
    const std::size_t wanted = RoundUp(size, hugePages ? kBulkBlockBytes : kSmallPageBytes);
    // One huge page more than needed, so that an aligned block lies inside:
    // the kernel backs only aligned 2 MB ranges with huge pages.
    reservedSize_ = hugePages ? wanted + kBulkBlockBytes : wanted;
    reserved_ = mmap(nullptr, reservedSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved_ == MAP_FAILED) {
        reserved_ = nullptr;
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(reserved_);
    data_ = reinterpret_cast<char*>(hugePages ? RoundUp(start, kBulkBlockBytes) : start);
    size_ = wanted;
    // Without the advice (or on a kernel that ignores it) the block is
    // ordinary memory: slower to fill, nothing else changes.
    if (hugePages) madvise(data_, size_, MADV_HUGEPAGE);
}

BulkBlock::~BulkBlock() {
    if (reserved_ != nullptr) munmap(reserved_, reservedSize_);
}

}  // namespace sorivane::platform

#include <new>

#include "platform/bulk_memory.h"

namespace sorivane::platform {

// Large pages on Windows need a privilege users do not have: the block is
// ordinary memory there.
BulkBlock::BulkBlock(std::size_t size, bool) {
    if (size == 0) return;
    data_ = new (std::nothrow) char[size];
    if (data_ != nullptr) size_ = size;
}

BulkBlock::~BulkBlock() { delete[] data_; }

}  // namespace sorivane::platform

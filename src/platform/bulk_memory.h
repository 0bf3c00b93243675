// Blocks of memory for many bytes kept together for a long time (a large
// game's scripts, read while the window is being made).
//
// Fresh memory costs a page fault per 4 KB page at its first touch; on a
// virtual machine that is some 16 us each, 18 ms for a 4 MB script. A
// block may ask the system for transparent huge pages, which are faulted
// in 2 MB at a time: the same 4 MB then costs about 1.5 ms. A huge page is
// resident whole once touched, so only blocks that will be filled should
// ask for them.
#pragma once

#include <cstddef>

namespace sorivane::platform {

// The size and alignment of one huge page where the system has them.
constexpr std::size_t kBulkBlockBytes = std::size_t{2} << 20;

// size bytes of fresh memory (size a whole number of 4 KB pages) starting
// on a huge page boundary and advised to use huge pages: the kernel backs
// its whole aligned 2 MB ranges with them, the rest with ordinary pages.
// Untouched until written. Null when the memory could not be had. Linux
// only (SDL's large buffers use it too); free with UnmapHugePages.
char* MapOnHugePages(std::size_t size);
void UnmapHugePages(char* data, std::size_t size);

class BulkBlock {
public:
    // At least size bytes, untouched (pages become resident when written).
    // hugePages: back it with huge pages where the system offers them (the
    // block is then a whole number of them).
    // Data() is null when the memory could not be had.
    BulkBlock(std::size_t size, bool hugePages);
    ~BulkBlock();
    BulkBlock(const BulkBlock&) = delete;
    BulkBlock& operator=(const BulkBlock&) = delete;

    char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace sorivane::platform

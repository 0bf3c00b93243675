// The heap under SDL's large buffers: which buffers it maps itself, what
// stays with SDL's own allocator, and that a buffer keeps its bytes through
// every resize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include <SDL.h>

#include "media/detail/large_buffers.h"
#include "media/screen.h"

namespace sorivane::media::detail {
namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20;
// Every buffer the heap maps has to start on a multiple of this, 2097152 bytes, whatever its size.
constexpr std::size_t kHugePage = 2 * kMegabyte;

// The small allocator: libc's, counting what it gives and takes back.
std::set<void*> smallLive;
// Counts calls and not buffers, so a null passed on by the heap would show too.
int smallReleases = 0;

void* SmallAllocate(std::size_t size) {
    void* memory = std::malloc(size);
    if (memory) smallLive.insert(memory);
    return memory;
}
void* SmallAllocateZeroed(std::size_t count, std::size_t size) {
    void* memory = std::calloc(count, size);
    if (memory) smallLive.insert(memory);
    return memory;
}
// The old address is erased before the new one is recorded. In the other order, a block resized in
// place would drop out of the set.
void* SmallResize(void* memory, std::size_t size) {
    smallLive.erase(memory);
    void* moved = std::realloc(memory, size);
    if (moved) smallLive.insert(moved);
    return moved;
}
void SmallRelease(void* memory) {
    smallLive.erase(memory);
    ++smallReleases;
    std::free(memory);
}

// TearDown runs before the heap member is destroyed, so each test must release its small buffers
// itself. The counters are shared by all tests and are reset in SetUp.
class LargeBuffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        smallLive.clear();
        smallReleases = 0;
    }
    void TearDown() override { EXPECT_TRUE(smallLive.empty()) << "the small allocator still holds buffers"; }

    LargeBufferHeap heap{SmallAllocator{SmallAllocate, SmallAllocateZeroed, SmallResize, SmallRelease}};
};

// Byte i is seed + 7 * i, cut to eight bits: seed 3 gives 3, 10, 17 and so on. The pattern only
// repeats after 256 bytes, so lost or slightly shifted bytes are noticed.
void Fill(void* memory, std::size_t size, unsigned char seed) {
    auto* bytes = static_cast<unsigned char*>(memory);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(seed + i * 7);
}

bool Holds(const void* memory, std::size_t size, unsigned char seed) {
    const auto* bytes = static_cast<const unsigned char*>(memory);
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != static_cast<unsigned char>(seed + i * 7)) return false;
    }
    return true;
}

TEST_F(LargeBuffersTest, BuffersOfAMegabyteAndMoreAreMappedOnHugePageBoundariesWithLittleWaste) {
    struct Case {
        std::size_t size;
        std::size_t mapped;  // whole huge pages where that wastes little, else to the next small page
    };
    // The sizes bracket the rounding rule. 800x600 RGB wastes 2097152 - 1440000 = 657152 bytes and
    // still gets a whole huge page. The last case would waste 1036231, so its 12345 bytes past 5
    // MB take four small pages instead.
    const Case cases[] = {
        {kMegabyte, kMegabyte},                             // half a huge page would be wasted
        {800 * 600 * 4, kHugePage},                         // an 800x600 picture: 170 KB wasted
        {800 * 600 * 3, kHugePage},                         // the same as decoded RGB: 640 KB
        {kHugePage, kHugePage},                             // exactly one
        {kHugePage + 1, kHugePage + 4096},                  // a byte over: the tail is small pages
        {1280 * 720 * 4, 2 * kHugePage},                    // 3.5 MB
        {5 * kMegabyte + 12345, 5 * kMegabyte + 4096 * 4},  // 1 MB tail: small pages
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        void* buffer = heap.Allocate(c.size);
        ASSERT_NE(buffer, nullptr);
        EXPECT_TRUE(heap.Holds(buffer));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer) % kHugePage, 0u);
        EXPECT_EQ(heap.MappedBytes(), c.mapped);
        // Writing up to the last byte asked for shows that the mapping really reaches that far.
        Fill(buffer, c.size, 3);
        EXPECT_TRUE(Holds(buffer, c.size, 3));
        heap.Release(buffer);
        EXPECT_FALSE(heap.Holds(buffer));
        EXPECT_EQ(heap.MappedBytes(), 0u);
    }
    EXPECT_EQ(smallReleases, 0);
}

TEST_F(LargeBuffersTest, SmallBuffersStayWithTheSmallAllocator) {
    // One byte below the limit, the largest request that is still passed on.
    void* small = heap.Allocate(kMegabyte - 1);
    void* zeroed = heap.AllocateZeroed(16, 1024);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(smallLive.count(small), 1u);
    EXPECT_EQ(smallLive.count(zeroed), 1u);
    EXPECT_EQ(heap.MappedBytes(), 0u);
    heap.Release(small);
    heap.Release(zeroed);
    heap.Release(nullptr);
    // The null release is not passed on, so the count stays at two.
    EXPECT_EQ(smallReleases, 2);
}

TEST_F(LargeBuffersTest, MemoryTheSmallAllocatorGaveIsReleasedByIt) {
    // SDL holds buffers from before the routing; they come back through
    // the heap, even one that happens to lie on a huge page boundary.
    void* before = SmallAllocate(64);
    // This block is aligned like a mapped one but comes from libc. The heap must recognise its own
    // buffers by more than their address, or it would unmap memory it never mapped.
    void* aligned = std::aligned_alloc(kHugePage, kHugePage);
    ASSERT_NE(aligned, nullptr);
    smallLive.insert(aligned);
    heap.Release(before);
    heap.Release(aligned);
    EXPECT_EQ(smallReleases, 2);
}

TEST_F(LargeBuffersTest, ZeroedLargeBuffersAreZeroAndACountThatOverflowsGivesNothing) {
    // The product decides where the buffer comes from: three elements of 1 MB make one mapped
    // buffer of 3 MB.
    auto* zeroed = static_cast<unsigned char*>(heap.AllocateZeroed(3, kMegabyte));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_TRUE(heap.Holds(zeroed));
    const std::vector<unsigned char> zeros(3 * kMegabyte, 0);
    EXPECT_EQ(std::memcmp(zeroed, zeros.data(), zeros.size()), 0);
    heap.Release(zeroed);
    // The product does not fit in size_t, and a wrapped size must not be used for a buffer that
    // the caller believes is larger.
    EXPECT_EQ(heap.AllocateZeroed(SIZE_MAX / 2, 4), nullptr);
}

TEST_F(LargeBuffersTest, AResizeKeepsTheBytesWhereverTheBufferGoes) {
    struct Case {
        const char* what;
        std::size_t from;
        std::size_t to;
        bool largeAfter;
    };
    const Case cases[] = {
        {"large, smaller within its mapping", 3 * kMegabyte, 2 * kMegabyte + 100, true},
        {"large, larger than its mapping", 2 * kMegabyte, 5 * kMegabyte, true},
        {"large to small", 2 * kMegabyte, 4096, false},
        {"small stays with the small allocator, even grown large", 4096, 3 * kMegabyte, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* buffer = heap.Allocate(c.from);
        ASSERT_NE(buffer, nullptr);
        Fill(buffer, c.from, 11);
        void* resized = heap.Resize(buffer, c.to);
        ASSERT_NE(resized, nullptr);
        // Only the bytes common to both sizes are kept. What a larger buffer holds beyond the old
        // size is left unchecked.
        EXPECT_TRUE(Holds(resized, std::min(c.from, c.to), 11));
        EXPECT_EQ(heap.Holds(resized), c.largeAfter);
        Fill(resized, c.to, 5);  // all of the new size is writable
        // The release has to find the owner after the move. A large buffer made small now belongs
        // to the small allocator, and TearDown would notice if it were not given back there.
        heap.Release(resized);
        EXPECT_EQ(heap.MappedBytes(), 0u);
    }
    // Resizing null works as a fresh allocation, so here the size does choose the heap.
    void* fresh = heap.Resize(nullptr, 2 * kMegabyte);
    EXPECT_TRUE(heap.Holds(fresh));
    heap.Release(fresh);
}

TEST(LargeSdlBuffersTest, OnceTheMediaLayerStartedSdlTakesLargeBuffersFromTheHeap) {
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer build keeps SDL's own allocator, whose buffers it checks";
    // Starting the media layer is what routes SDL's memory calls to the heap, so it comes before
    // the first SDL_malloc.
    ASSERT_EQ(MediaInit(), 0);
    void* large = SDL_malloc(3 * kMegabyte);
    ASSERT_NE(large, nullptr);
    // The heap is not at hand here to be asked, so the huge page boundary serves as the sign that
    // it gave the buffer.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % kHugePage, 0u);
    std::memset(large, 1, 3 * kMegabyte);
    void* grown = SDL_realloc(large, 5 * kMegabyte);
    ASSERT_NE(grown, nullptr);
    // This is the last byte of the old 3 MB, so the copy made by the growth must have covered all
    // of it.
    EXPECT_EQ(static_cast<unsigned char*>(grown)[3 * kMegabyte - 1], 1);
    SDL_free(grown);
    MediaEnd();
}

}  // namespace
}  // namespace sorivane::media::detail

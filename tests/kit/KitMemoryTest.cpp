#include "kit/KitMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace KitMemoryTests {

namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// A picture-sized block comes back to the system when freed, even after a larger one was freed before it (which
// leads the allocator to keep such blocks in its heap).
TEST(KitMemoryTest, BlocksFromTheBoundAreMappedApartAndHandedBackWhenFreed) {
    const size_t kBound = size_t(256) << 10, kPicture = size_t(1) << 20;
    KitMemory::mapBlocksApartFrom(kBound);
    void *volatile larger = std::malloc(8 * kPicture);
    std::free(larger);
    const size_t mappedBefore = mallinfo2().hblkhd;
    void *volatile picture = std::malloc(kPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + kPicture);
    std::free(picture);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    void *volatile small = std::malloc(kBound / 4);  // below the bound: from the heap
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
    std::free(small);
}
#endif

}  // namespace

}  // namespace KitMemoryTests

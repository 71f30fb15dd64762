#include "kit/KitMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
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

// Picture blocks of a huge page or more start on a huge-page boundary, so that the system can back their whole
// spans with huge pages; every byte asked for is usable, and they are resized and freed as any other block (the
// library's through its hooks). A library's blocks are picture blocks while a scope lives on the thread.
TEST(KitMemoryTest, PictureBlocksOfEverySizeAreUsableResizedAndReleased) {
    const size_t kHugePage = size_t(2) << 20;
    for (const size_t bytes : {size_t(1), size_t(4096), size_t(64) << 10, size_t(642) * 349 * 4, kHugePage - 1,
                               kHugePage, size_t(1280) * 768 * 4, size_t(1024) * 768 * 4}) {
        for (const bool library : {false, true}) {
            SCOPED_TRACE(std::to_string(bytes) + (library ? " through the library's hook" : ""));
            unsigned char *block = nullptr;
            if (library) {
                const KitMemory::PictureScope outer, inner;
                block = static_cast<unsigned char *>(KitMemory::libraryAllocate(bytes));
            } else {
                block = static_cast<unsigned char *>(KitMemory::allocate(bytes));
            }
            ASSERT_NE(block, nullptr);
            if (bytes >= kHugePage) {
                EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kHugePage, 0u);
            }
            block[0] = 1;
            block[bytes - 1] = 2;
            block = static_cast<unsigned char *>(library ? KitMemory::libraryReallocate(block, bytes + 1)
                                                         : std::realloc(block, bytes + 1));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(block[0], bytes > 1 ? 1 : 2);
            EXPECT_EQ(block[bytes - 1], 2);
            block[bytes] = 3;
            if (library)
                KitMemory::libraryFree(block);
            else
                std::free(block);
        }
    }
}

// Textures below a huge page share spans: blocks alive at once never overlap, whatever the order they come and
// go in, and the space of a freed block serves the next block it holds.
TEST(KitMemoryTest, TextureBlocksSharingSpansNeverOverlapAndFreedSpaceIsReused) {
    const KitMemory::PictureScope textures;
    const size_t kSizes[] = {size_t(64) << 10, size_t(700) << 10, size_t(300) << 10, (size_t(1) << 20) + 1,
                             size_t(90) << 10, size_t(1900) << 10, size_t(128) << 10};
    struct Block {
        unsigned char *mBytes;
        size_t mSize;
        unsigned char mMark;
    };
    std::vector<Block> blocks;
    const auto check = [&] {
        for (const Block &block : blocks)
            for (const size_t at : {size_t(0), block.mSize / 2, block.mSize - 1})
                ASSERT_EQ(block.mBytes[at], block.mMark) << "a block of " << block.mSize << " was overwritten";
    };
    unsigned char mark = 0;
    for (int round = 0; round < 3; ++round) {
        for (const size_t size : kSizes) {
            auto *bytes = static_cast<unsigned char *>(KitMemory::libraryAllocate(size));
            ASSERT_NE(bytes, nullptr);
            std::memset(bytes, ++mark, size);
            blocks.push_back({bytes, size, mark});
        }
        check();
        // Every other block goes, the newest first, then the space is asked for again.
        for (size_t i = blocks.size(); i-- > 0;)
            if (i % 2 == size_t(round % 2)) {
                KitMemory::libraryFree(blocks[i].mBytes);
                blocks.erase(blocks.begin() + long(i));
            }
        check();
    }
    for (const Block &block : blocks)
        KitMemory::libraryFree(block.mBytes);
    // With no other block left, two blocks that fit one span sit side by side, and the first one's space, once
    // freed, is the only run that holds a block a little smaller.
    auto *first = static_cast<unsigned char *>(KitMemory::libraryAllocate(size_t(1) << 20));
    auto *second = static_cast<unsigned char *>(KitMemory::libraryAllocate(size_t(512) << 10));
    EXPECT_EQ(second, first + (size_t(1) << 20));
    KitMemory::libraryFree(first);
    void *third = KitMemory::libraryAllocate(size_t(900) << 10);
    EXPECT_EQ(third, first);
    KitMemory::libraryFree(third);
    KitMemory::libraryFree(second);
    KitMemory::releaseFree();
}

// A library's large block freed is kept and handed out again for the next request of about its size, resized
// in place when it shrinks or moved when it grows, and let go with the allocator's free memory.
TEST(KitMemoryTest, ALibrarysLastLargeBlockIsReusedUntilFreeMemoryIsReleased) {
    const size_t kLarge = size_t(1) << 20;
    void *first = KitMemory::libraryAllocate(kLarge);
    ASSERT_NE(first, nullptr);
    static_cast<unsigned char *>(first)[kLarge - 1] = 7;
    KitMemory::libraryFree(first);
    void *again = KitMemory::libraryAllocate(kLarge - 4096);
    EXPECT_EQ(again, first);
    EXPECT_EQ(KitMemory::libraryReallocate(again, kLarge / 2), again);
    void *grown = KitMemory::libraryReallocate(again, 2 * kLarge);
    ASSERT_NE(grown, nullptr);
    static_cast<unsigned char *>(grown)[2 * kLarge - 1] = 7;
    KitMemory::libraryFree(grown);
    // Less than half the kept block: a block of its own.
    void *small = KitMemory::libraryAllocate(kLarge / 2);
    EXPECT_NE(small, grown);
    KitMemory::libraryFree(small);
    KitMemory::releaseFree();
}

}  // namespace

}  // namespace KitMemoryTests

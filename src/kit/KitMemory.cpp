#include "kit/KitMemory.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

void KitMemory::mapBlocksApartFrom(size_t bytes) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(bytes));
#else
    (void)bytes;
#endif
}

void *KitMemory::allocate(size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t kHugePage = size_t(2) << 20;
    if (bytes >= kHugePage) {
        // A huge page is only mapped where the block covers all of it: the tail is rounded up when it wastes
        // no more than a sixteenth of the block.
        const size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        const size_t length = (rounded - bytes) * 16 <= rounded ? rounded : bytes;
        void *block = nullptr;
        if (posix_memalign(&block, kHugePage, length) != 0)
            return nullptr;
        madvise(block, length & ~(kHugePage - 1), MADV_HUGEPAGE);
        return block;
    }
#endif
    return std::malloc(bytes);
}

namespace {

thread_local int tPictureScopes = 0;

// A library's large blocks: those handed out, by size, and the last few freed, kept for the next, oldest first.
// Never destroyed: a library may free its blocks after the program's statics are gone, and the kept ones stay
// reachable to the end.
constexpr size_t kKeptFrom = size_t(256) << 10;
constexpr size_t kMostKept = 4;
struct LibraryBlocks {
    std::mutex mMutex;
    std::unordered_map<void *, size_t> mHandedOut;
    std::vector<std::pair<void *, size_t>> mKept;
};
LibraryBlocks &gLibrary = *new LibraryBlocks;
std::atomic<size_t> gHandedOutCount{0};

// Under the lock.
void Register(void *block, size_t bytes) {
    gLibrary.mHandedOut[block] = bytes;
    gHandedOutCount = gLibrary.mHandedOut.size();
}

// Under the lock: the block's size when it is a large one handed out, which it no longer is; else 0.
size_t Unregister(void *block) {
    const auto found = gLibrary.mHandedOut.find(block);
    if (found == gLibrary.mHandedOut.end())
        return 0;
    const size_t bytes = found->second;
    gLibrary.mHandedOut.erase(found);
    gHandedOutCount = gLibrary.mHandedOut.size();
    return bytes;
}

}  // namespace

void KitMemory::releaseFree() {
    {
        std::lock_guard<std::mutex> lock(gLibrary.mMutex);
        for (const auto &[block, bytes] : gLibrary.mKept)
            std::free(block);
        gLibrary.mKept.clear();
    }
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

KitMemory::PictureScope::PictureScope() { ++tPictureScopes; }

KitMemory::PictureScope::~PictureScope() { --tPictureScopes; }

void *KitMemory::libraryAllocate(size_t bytes) {
    if (tPictureScopes > 0)
        return allocate(bytes);
    if (bytes < kKeptFrom)
        return std::malloc(bytes);
    std::lock_guard<std::mutex> lock(gLibrary.mMutex);
    // The smallest kept block that serves: one more than twice the size asked for would be held for little.
    std::vector<std::pair<void *, size_t>> &kept = gLibrary.mKept;
    auto best = kept.end();
    for (auto candidate = kept.begin(); candidate != kept.end(); ++candidate)
        if (candidate->second >= bytes && candidate->second / 2 <= bytes &&
            (best == kept.end() || candidate->second < best->second))
            best = candidate;
    void *block = nullptr;
    size_t size = bytes;
    if (best != kept.end()) {
        block = best->first;
        size = best->second;
        kept.erase(best);
    } else {
        block = std::malloc(bytes);
    }
    if (block)
        Register(block, size);
    return block;
}

void *KitMemory::libraryReallocate(void *block, size_t bytes) {
    if (block && gHandedOutCount > 0) {
        std::lock_guard<std::mutex> lock(gLibrary.mMutex);
        const size_t size = Unregister(block);
        if (size && bytes <= size) {
            Register(block, size);
            return block;
        }
        if (size) {
            void *moved = std::realloc(block, bytes);
            Register(moved ? moved : block, moved ? bytes : size);
            return moved;
        }
    }
    return std::realloc(block, bytes);
}

void KitMemory::libraryFree(void *block) {
    if (block && gHandedOutCount > 0) {
        std::lock_guard<std::mutex> lock(gLibrary.mMutex);
        if (const size_t size = Unregister(block)) {
            if (gLibrary.mKept.size() == kMostKept) {
                std::free(gLibrary.mKept.front().first);
                gLibrary.mKept.erase(gLibrary.mKept.begin());
            }
            gLibrary.mKept.emplace_back(block, size);
            return;
        }
    }
    std::free(block);
}

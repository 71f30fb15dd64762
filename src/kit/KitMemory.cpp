#include "kit/KitMemory.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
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
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KIT_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define KIT_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
#else
#define KIT_POISON(block, bytes) ((void)(block), (void)(bytes))
#define KIT_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#endif

void KitMemory::mapBlocksApartFrom(size_t bytes) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(bytes));
#else
    (void)bytes;
#endif
}

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

// A block aligned to a huge page and advised to huge pages over its whole spans.
void *HugePageBlock(size_t bytes) {
    void *block = nullptr;
    if (posix_memalign(&block, kHugePage, bytes) != 0)
        return nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(block, bytes & ~(kHugePage - 1), MADV_HUGEPAGE);
#endif
    return block;
}

// Texture blocks from kSharedFrom up to a huge page are cut from spans of one huge page each: the best-fitting
// free run, in whole small pages. A span goes back to the system when its last block is freed, but for one kept
// empty, since a texture made and dropped again at once would otherwise map and fault a span each time. Never
// destroyed, as the library blocks below. Under the address sanitizer the free runs and the ends of the blocks
// past what was asked for are poisoned, so that the sanitizer still sees overruns into them.
constexpr size_t kSharedFrom = size_t(64) << 10;
constexpr size_t kGrain = 4096;
struct Span {
    char *mBase = nullptr;
    std::map<size_t, size_t> mFree;  // offset -> length of each free run; no two touch
    size_t mUsed = 0;
};
struct SharedSpans {
    std::mutex mMutex;
    std::vector<std::unique_ptr<Span>> mSpans;
    std::unordered_map<void *, std::pair<Span *, size_t>> mBlocks;  // block -> its span and the bytes asked for
    std::unique_ptr<Span> mEmpty;
};
SharedSpans &gShared = *new SharedSpans;
std::atomic<size_t> gSharedCount{0};

// Under the lock.
std::unique_ptr<Span> NewSpan() {
    std::unique_ptr<Span> span = std::move(gShared.mEmpty);
    if (!span) {
        span = std::make_unique<Span>();
        span->mBase = static_cast<char *>(HugePageBlock(kHugePage));
        if (!span->mBase)
            return nullptr;
        KIT_POISON(span->mBase, kHugePage);
        span->mFree.emplace(0, kHugePage);
    }
    return span;
}

void DropSpan(std::unique_ptr<Span> span) {
    KIT_UNPOISON(span->mBase, kHugePage);
    std::free(span->mBase);
}

// Under the lock.
void FreeSpan(std::unique_ptr<Span> span) {
    if (gShared.mEmpty)
        DropSpan(std::move(span));
    else
        gShared.mEmpty = std::move(span);
}

size_t RunLength(size_t bytes) { return (bytes + kGrain - 1) & ~(kGrain - 1); }

void *SharedBlock(size_t bytes) {
    const size_t length = RunLength(bytes);
    std::lock_guard<std::mutex> lock(gShared.mMutex);
    Span *span = nullptr;
    std::map<size_t, size_t>::iterator run;
    for (const auto &candidate : gShared.mSpans)
        for (auto free = candidate->mFree.begin(); free != candidate->mFree.end(); ++free)
            if (free->second >= length && (!span || free->second < run->second)) {
                span = candidate.get();
                run = free;
            }
    if (!span) {
        std::unique_ptr<Span> fresh = NewSpan();
        if (!fresh)
            return nullptr;
        span = fresh.get();
        run = span->mFree.begin();
        gShared.mSpans.push_back(std::move(fresh));
    }
    const auto [offset, runLength] = *run;
    span->mFree.erase(run);
    if (runLength > length)
        span->mFree.emplace(offset + length, runLength - length);
    span->mUsed += length;
    char *block = span->mBase + offset;
    gShared.mBlocks.emplace(block, std::make_pair(span, bytes));
    gSharedCount = gShared.mBlocks.size();
    KIT_UNPOISON(block, bytes);
    return block;
}

// A texture's block when `texture`, else a decoded picture's.
void *PictureBlock(size_t bytes, bool texture) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kHugePage) {
        // A huge page is only mapped where the block covers all of it: the tail is rounded up when it wastes
        // no more than a sixteenth of the block.
        const size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
        return HugePageBlock((rounded - bytes) * 16 <= rounded ? rounded : bytes);
    }
    if (texture && bytes >= kSharedFrom)
        return SharedBlock(bytes);
#endif
    return std::malloc(bytes);
}

// The bytes asked for of a block cut from a span; 0 for any other block.
size_t SharedBytes(void *block) {
    if (gSharedCount == 0)
        return 0;
    std::lock_guard<std::mutex> lock(gShared.mMutex);
    const auto found = gShared.mBlocks.find(block);
    return found == gShared.mBlocks.end() ? 0 : found->second.second;
}

// False for a block not cut from a span.
bool ReleaseShared(void *block) {
    if (gSharedCount == 0)
        return false;
    std::lock_guard<std::mutex> lock(gShared.mMutex);
    const auto found = gShared.mBlocks.find(block);
    if (found == gShared.mBlocks.end())
        return false;
    Span *span = found->second.first;
    size_t length = RunLength(found->second.second);
    gShared.mBlocks.erase(found);
    gSharedCount = gShared.mBlocks.size();
    KIT_POISON(block, length);
    span->mUsed -= length;
    size_t offset = size_t(static_cast<char *>(block) - span->mBase);
    auto next = span->mFree.lower_bound(offset);
    if (next != span->mFree.end() && next->first == offset + length) {
        length += next->second;
        next = span->mFree.erase(next);
    }
    if (next != span->mFree.begin()) {
        const auto before = std::prev(next);
        if (before->first + before->second == offset) {
            offset = before->first;
            length += before->second;
            span->mFree.erase(before);
        }
    }
    span->mFree.emplace(offset, length);
    if (span->mUsed == 0) {
        const auto owned = std::find_if(gShared.mSpans.begin(), gShared.mSpans.end(),
                                        [&](const std::unique_ptr<Span> &held) { return held.get() == span; });
        std::unique_ptr<Span> emptied = std::move(*owned);
        gShared.mSpans.erase(owned);
        FreeSpan(std::move(emptied));
    }
    return true;
}

// A texture's block resized, as std::realloc does any other.
void *ReallocateTexture(void *block, size_t bytes) {
    const size_t held = SharedBytes(block);
    if (!held)
        return std::realloc(block, bytes);
    void *moved = PictureBlock(bytes, true);
    if (moved) {
        std::memcpy(moved, block, std::min(held, bytes));
        ReleaseShared(block);
    }
    return moved;
}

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

void *KitMemory::allocate(size_t bytes) { return PictureBlock(bytes, false); }

void KitMemory::releaseFree() {
    {
        std::lock_guard<std::mutex> lock(gLibrary.mMutex);
        for (const auto &[block, bytes] : gLibrary.mKept)
            std::free(block);
        gLibrary.mKept.clear();
    }
    {
        std::lock_guard<std::mutex> lock(gShared.mMutex);
        if (gShared.mEmpty)
            DropSpan(std::move(gShared.mEmpty));
    }
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

KitMemory::PictureScope::PictureScope() { ++tPictureScopes; }

KitMemory::PictureScope::~PictureScope() { --tPictureScopes; }

void *KitMemory::libraryAllocate(size_t bytes) {
    if (tPictureScopes > 0)
        return PictureBlock(bytes, true);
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
    return ReallocateTexture(block, bytes);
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
    if (!ReleaseShared(block))
        std::free(block);
}

// The process's memory as the C library's allocator manages it.
#pragma once

#include <cstddef>

class KitMemory {
public:
    // Hands the memory the allocator keeps free back to the system (after a large release, such as a scene's
    // pictures), the library blocks and the empty picture span kept for reuse among it; nothing where the C
    // library cannot.
    static void releaseFree();
    // Blocks of at least `bytes` are mapped apart and handed back to the system as soon as they are freed. Left
    // alone, the allocator raises that bound to the largest block freed so far, and from then on keeps freed
    // pictures' worth of blocks in its heaps (worker threads' ones among them) until a trim.
    static void mapBlocksApartFrom(size_t bytes);
    // A block for pictures' pixels, freed with std::free. Blocks of a huge page or more start on a huge-page
    // boundary and are advised to huge pages, their last partial span too where rounding up to it wastes little:
    // a picture's worth of fresh memory then comes in a few faults instead of one per small page, which costs
    // several milliseconds a picture where page faults are dear (virtual machines). Only advice: nothing changes
    // where the system declines. Null when there is no memory.
    static void *allocate(size_t bytes);

    // While one lives on a thread, the blocks a library makes on it through the hooks below are picture blocks
    // (a texture's pixels, made on the thread that draws): those of a huge page or more as allocate's, smaller
    // ones from a small picture's size up cut from spans of a huge page each, shared and handed back to the
    // system once none of their blocks is left. Decoded pixels do not share them: they fault on the decoding
    // workers and mostly go a frame after their texture is made, so their holes would stay resident. Otherwise
    // the blocks are the C library's, and the last few large ones freed are kept for the next of about their
    // size: a software renderer makes and frees a surface as large as the window at every scaled draw, and fresh
    // memory each time would be faulted in a page at a time at every frame.
    class PictureScope {
    public:
        PictureScope();
        ~PictureScope();
        PictureScope(const PictureScope &) = delete;
        PictureScope &operator=(const PictureScope &) = delete;
    };
    // Hooks for a library's own allocations (malloc, realloc and free).
    static void *libraryAllocate(size_t bytes);
    static void *libraryReallocate(void *block, size_t bytes);
    static void libraryFree(void *block);
};

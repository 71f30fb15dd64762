// The process's memory as the C library's allocator manages it.
#pragma once

#include <cstddef>

class KitMemory {
public:
    // Hands the memory the allocator keeps free back to the system (after a large release, such as a scene's
    // pictures); nothing where the C library cannot.
    static void releaseFree();
    // Blocks of at least `bytes` are mapped apart and handed back to the system as soon as they are freed. Left
    // alone, the allocator raises that bound to the largest block freed so far, and from then on keeps freed
    // pictures' worth of blocks in its heaps (worker threads' ones among them) until a trim.
    static void mapBlocksApartFrom(size_t bytes);
    // Asks for the block's whole huge-page spans to be backed by huge pages: a picture's worth of fresh memory
    // then comes in a few faults instead of one per small page, which costs several milliseconds a picture
    // where page faults are dear (virtual machines). Only advice: nothing changes where the system declines.
    static void adviseHugePages(void *block, size_t bytes);
};

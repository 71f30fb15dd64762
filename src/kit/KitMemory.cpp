#include "kit/KitMemory.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KitMemory::releaseFree() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void KitMemory::mapBlocksApartFrom(size_t bytes) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(bytes));
#else
    (void)bytes;
#endif
}

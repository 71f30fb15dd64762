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

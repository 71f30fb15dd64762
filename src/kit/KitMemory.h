// The process's memory as the C library's allocator manages it.
#pragma once

class KitMemory {
public:
    // Hands the memory the allocator keeps free back to the system (after a large release, such as a scene's
    // pictures); nothing where the C library cannot.
    static void releaseFree();
};

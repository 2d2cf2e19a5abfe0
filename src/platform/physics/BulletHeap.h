#pragma once
// Bullet's heap: every allocation Bullet makes goes through here once Install has run. Blocks come
// in power-of-two sizes and a freed block waits in a list of its size for the next request, so the
// short-lived arrays Bullet builds each step (a compound's manifold lists, the solver's pools as
// they grow) come back from those lists and a steady step makes no call to the system heap.
// Memory is kept at the high-water mark of what Bullet held at once.
#include <cstddef>

namespace engine {

class BulletHeap {
public:
    // Routes Bullet's allocator here; done before any Bullet object exists (at program start), since a
    // block from the system heap must never come back to these lists.
    static void Install();
    // Blocks waiting for reuse, and those handed out and not yet freed.
    static std::size_t spareBlocks();
    static std::size_t liveBlocks();

    static void* Allocate(std::size_t size);
    static void Free(void* p);
};

}  // namespace engine

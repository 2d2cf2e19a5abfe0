/*
 * Serves Bullet's allocations from free lists of power-of-two blocks, so freed memory is reused
 * without another trip to the system heap. Each block stores its class in a header before the
 * pointer handed out, which lets Free find the right list without being told a size. Larger blocks
 * bypass the lists. One mutex guards the lists and both counts.
 */
#include "platform/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

// Room before each block for its size class; 16 bytes keep what follows aligned as malloc's is.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kSmallest = 32;
constexpr int kClasses = 14;  // 32 B to 256 KiB; larger blocks go straight to the system heap
constexpr std::uint32_t kLarge = kClasses;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> spare{};
    std::size_t spareCount = 0;
    std::size_t liveCount = 0;
};

Lists& TheLists() {
    static Lists* lists = new Lists;  // never destroyed: Bullet may free after static destructors ran
    return *lists;
}

// Smallest class whose block holds total, header included: a request for 100 bytes totals 116,
// passes 32 and 64, and gets class 2, 128 bytes. Past the last class it returns kClasses, the mark
// of a large block.
std::uint32_t ClassOf(std::size_t total) {
    std::uint32_t c = 0;
    for (std::size_t size = kSmallest; size < total && c < kClasses; size <<= 1) ++c;
    return c;
}

void* BulletAllocate(std::size_t size) {
    return BulletHeap::Allocate(size);
}

void BulletFree(void* p) {
    BulletHeap::Free(p);
}

// At program start, before anything can reach Bullet.
const bool kInstalled = (BulletHeap::Install(), true);

}  // namespace

void BulletHeap::Install() {
    // The function-local static makes repeated calls register the hooks just once.
    static const bool done = [] {
        btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
        return true;
    }();
    (void)done;
    (void)kInstalled;
}

void* BulletHeap::Allocate(std::size_t size) {
    const std::size_t total = size + kHeader;
    const std::uint32_t c = ClassOf(total);
    Lists& lists = TheLists();
    unsigned char* block = nullptr;
    {
        const std::lock_guard lock(lists.mutex);
        ++lists.liveCount;
        if (c < kClasses && lists.spare[c]) {
            FreeBlock* f = lists.spare[c];
            lists.spare[c] = f->next;
            --lists.spareCount;
            block = reinterpret_cast<unsigned char*>(f);
        }
    }
    // The whole class size is allocated, not just total, because any later request of that class
    // may reuse the block.
    if (!block) block = static_cast<unsigned char*>(std::malloc(c < kClasses ? kSmallest << c : total));
    if (!block) return nullptr;
    *reinterpret_cast<std::uint32_t*>(block) = c < kClasses ? c : kLarge;
    return block + kHeader;
}

void BulletHeap::Free(void* p) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    const std::uint32_t c = *reinterpret_cast<const std::uint32_t*>(block);
    Lists& lists = TheLists();
    const std::lock_guard lock(lists.mutex);
    --lists.liveCount;
    if (c >= kClasses) {
        std::free(block);
        return;
    }
    auto* f = reinterpret_cast<FreeBlock*>(block);
    // The link overwrites the class number at the start of the block, so c is read beforehand and
    // Allocate writes it again on reuse.
    f->next = lists.spare[c];
    lists.spare[c] = f;
    ++lists.spareCount;
}

std::size_t BulletHeap::spareBlocks() {
    Lists& lists = TheLists();
    const std::lock_guard lock(lists.mutex);
    return lists.spareCount;
}

std::size_t BulletHeap::liveBlocks() {
    Lists& lists = TheLists();
    const std::lock_guard lock(lists.mutex);
    return lists.liveCount;
}

}  // namespace engine

// Bullet's heap: freed blocks wait in lists by size and come back for the next request, so a steady
// step needs nothing from the system heap; blocks too large for the lists go back at once.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>

#include "PhysicsFixture.h"
#include "platform/physics/BulletHeap.h"

using namespace engine;

TEST(BulletHeapTest, AFreedBlockServesTheNextRequestOfItsSizeAndLargeOnesAreNotKept) {
    BulletHeap::Install();
    void* first = btAlignedAlloc(200, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16, 0u);
    std::memset(first, 0xab, 200);  // the whole request is usable
    btAlignedFree(first);
    void* again = btAlignedAlloc(180, 16);  // the same size class
    EXPECT_EQ(again, first);
    btAlignedFree(again);

    const std::size_t spare = BulletHeap::spareBlocks();
    void* large = BulletHeap::Allocate(1u << 20);
    ASSERT_NE(large, nullptr);
    std::memset(large, 0, 1u << 20);
    BulletHeap::Free(large);
    EXPECT_EQ(BulletHeap::spareBlocks(), spare);  // not kept
    BulletHeap::Free(nullptr);
}

class BulletHeapWorldTest : public PhysicsFixture {};

TEST_F(BulletHeapWorldTest, BulletsObjectsComeFromItAndSteadyStepsHandBackWhatTheyTake) {
    const std::size_t before = BulletHeap::liveBlocks();
    Ground();
    for (int i = 0; i < 4; ++i) Ball("Ball", {float(i) * 0.5f, 1.f + float(i), 0}, 0.3f);
    Steps(200);  // landed and at rest
    const std::size_t held = BulletHeap::liveBlocks();
    EXPECT_GT(held, before);
    Steps(30);
    EXPECT_EQ(BulletHeap::liveBlocks(), held);
}

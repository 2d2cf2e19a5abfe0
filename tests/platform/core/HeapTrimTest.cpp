// Handing freed heap pages back: after a burst of allocations is freed, the
// resident size drops again (what the game does between levels).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/HeapTrim.h"

#if defined(__SANITIZE_ADDRESS__)
#define PM_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PM_OWN_ALLOCATOR 1
#endif
#endif

namespace {
[[maybe_unused]] long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}
}  // namespace

TEST(HeapTrimTest, FreedPagesGoBackToTheSystem) {
#if !defined(__GLIBC__) || defined(PM_OWN_ALLOCATOR)
    GTEST_SKIP() << "not glibc's allocator: it keeps what is freed, or has its own heap";
#else
    // Small blocks stay in the heap (big ones would be mapped and unmapped on their own);
    // one block kept at the end holds the heap's top, as live objects do in the game.
    std::vector<char*> blocks;
    for (int i = 0; i < 16000; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(2000)));
        blocks.back()[0] = blocks.back()[1999] = 1;  // touched, so resident
    }
    char* top = static_cast<char*>(std::malloc(64));
    const long full = ResidentKiB();
    for (char* b : blocks) std::free(b);
    EXPECT_TRUE(engine::ReleaseFreeHeapPages());
    EXPECT_LT(ResidentKiB(), full - 16000) << "about 31 MB were freed";
    std::free(top);
#endif
}

/*
 * This test races eight threads for the first access to a singleton and checks that one object is
 * built and shared. A constructor counter and the collected addresses are compared once the
 * threads have ended.
 */
#include "common/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> constructed{0};

struct SlowToBuild {
    SlowToBuild() {
        ++constructed;
        // The pause widens the window in which other threads arrive during construction.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int value = 5;
};

TEST(SingletonTest, ThreadsRacingForTheFirstInstanceShareOne) {
    std::vector<std::thread> threads;
    std::vector<SlowToBuild*> seen(8, nullptr);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &Singleton<SlowToBuild>::getInstance(); });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(constructed.load(), 1);
    for (SlowToBuild* instance : seen) EXPECT_EQ(instance, seen[0]);
    Singleton<SlowToBuild>::getInstance().value = 9;
    EXPECT_EQ(seen[0]->value, 9);
}

}  // namespace

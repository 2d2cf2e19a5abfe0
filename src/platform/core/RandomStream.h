#pragma once
// A random sequence of its own beside the engine's one source, for a draw that must come out
// the same from a seed whatever else draws before it in the same frames (the reward wheel's
// result: effects, enemies and panels drawing more or fewer numbers must not move it). It
// starts again from the engine's seed, mixed with its name, each time that seed is set.
#include <cstdint>
#include <string_view>

#include "platform/core/Xoshiro128.h"

namespace engine {

class RandomStream {
public:
    explicit RandomStream(std::string_view name);
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);  // min when max <= min

private:
    Xoshiro128& Current();

    std::uint64_t name_;
    std::uint64_t seededAt_ = 0;  // Random::SeedCount() when last restarted
    bool started_ = false;
    Xoshiro128 state_;
};

}  // namespace engine

#pragma once
// The engine's one random source, seedable for reproducible runs.
// Float ranges include both ends; integer ranges exclude the upper end.
#include <cstdint>

#include "platform/core/MathTypes.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    static float value();                                  // [0, 1], both ends possible
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static std::uint32_t NextUInt();
    // The seed last given to InitState, and how many times it was given (RandomStream
    // restarts from it after each).
    static std::uint64_t Seed();
    static std::uint64_t SeedCount();
};

}  // namespace engine

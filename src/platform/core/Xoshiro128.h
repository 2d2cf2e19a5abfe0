#pragma once
// xoshiro128**: a small, fast generator that gives the same numbers on every platform. The
// engine's random source and its separate streams draw through it, so a range is drawn one
// way everywhere. Float ranges include both ends; integer ranges exclude the upper end.
#include <cstdint>

namespace engine {

struct Xoshiro128 {
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x3C6EF372u};

    void Seed(std::uint64_t seed);
    std::uint32_t NextUInt();
    float Value();  // [0, 1], both ends possible
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);  // min when max <= min
};

}  // namespace engine

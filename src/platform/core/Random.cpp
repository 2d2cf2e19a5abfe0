/*
 * Keeps one generator for the whole program and draws every number from it, so the order of calls
 * decides which numbers a caller gets. The sphere and circle draws repeat until a point fits, and
 * so use up a varying count of numbers.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/Xoshiro128.h"

namespace engine {

namespace {
Xoshiro128 g_state;
std::uint64_t g_seed = 0;
std::uint64_t g_seedCount = 0;
}  // namespace

void Random::InitState(std::uint64_t seed) {
    g_state.Seed(seed);
    g_seed = seed;
    // Rises even when the same seed is given again, so each RandomStream still restarts.
    ++g_seedCount;
}

std::uint64_t Random::Seed() {
    return g_seed;
}

std::uint64_t Random::SeedCount() {
    return g_seedCount;
}

std::uint32_t Random::NextUInt() {
    return g_state.NextUInt();
}

float Random::value() {
    return g_state.Value();
}

float Random::Range(float a, float b) {
    return g_state.Range(a, b);
}

int Random::Range(int a, int b) {
    return g_state.Range(a, b);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (Vec3::SqrMagnitude(p) <= 1.f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        const float m = Vec3::Magnitude(p);
        // Near the centre, dividing by the length would magnify rounding errors or divide by zero.
        if (m > 1e-3f) return p / m;
    }
}

}  // namespace engine

/*
 * Gives each stream its own generator state and reseeds it lazily: both draws go through Current,
 * which first checks whether the engine's seed was set again.
 */
#include "platform/core/RandomStream.h"

#include "platform/core/Random.h"

namespace engine {

namespace {

// FNV-1a: the stream's name as a number to mix into the seed.
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

}  // namespace

RandomStream::RandomStream(std::string_view name) : name_(NameHash(name)) {}

Xoshiro128& RandomStream::Current() {
    // Before any InitState both counts are 0, so only started_ makes the first draw seed the
    // state.
    if (!started_ || seededAt_ != Random::SeedCount()) {
        state_.Seed(Random::Seed() ^ name_);
        seededAt_ = Random::SeedCount();
        started_ = true;
    }
    return state_;
}

float RandomStream::Range(float a, float b) {
    return Current().Range(a, b);
}

int RandomStream::Range(int a, int b) {
    return Current().Range(a, b);
}

}  // namespace engine

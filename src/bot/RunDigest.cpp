/*
 * Folds events and the saved game into 64-bit hashes, each step starting from the hash so far, so
 * the order of the input matters to the result.
 */
#include "bot/RunDigest.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <cstdio>

#include "platform/resources/NamedRoots.h"

namespace {
// The product may overflow; unsigned arithmetic wraps it modulo 2^64, which the hash relies on.
std::uint64_t Mix(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

void RunDigest::AddEvent(std::string_view name, long frame) {
    ++events;
    eventHash = Mix(eventHash, name);
    eventHash = Mix(eventHash, std::to_string(frame));
    eventHash = Mix(eventHash, "\n");
}

std::string RunDigest::Hex(std::uint64_t value) {
    // Room for sixteen hex digits, padded with zeros, and the closing null: 255 becomes
    // "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string RunDigest::EventHash() const {
    return Hex(eventHash);
}

std::string RunDigest::HashSavedGame() {
    std::uint64_t h = 14695981039346656037ull;
    for (const char* root : {"UserData", "GameMenu"}) {
        const auto dump = engine::NamedRoots::Dump(root);
        const std::string text = dump ? dump->dump() : "none";
        spdlog::trace("bot: saved game {}: {}", root, text);
        h = Mix(h, root);
        h = Mix(h, text);
    }
    return Hex(h);
}

/*
 * Keeps 32 layer names and a 32-by-32 table of collision bits, both in function-local statics
 * built on first use, so other static initialisers can call in early. Name lookups scan the name
 * table, and masks are built from those lookups. The collision table stays symmetric: writes touch
 * both halves, so a read needs just one row.
 */
#include "platform/core/Layers.h"

#include <spdlog/spdlog.h>

namespace engine {

namespace {
// The engine's built-in slots; a game names the others (settings "layers" or Layers::SetName).
constexpr std::array<std::string_view, 6> kDefaultNames = {"Default", "TransparentFX", "Ignore Raycast",
                                                           "",        "Water",         "UI"};
}  // namespace

std::array<std::string, Layers::kCount>& Layers::Names() {
    static std::array<std::string, kCount> names = [] {
        std::array<std::string, kCount> n;
        for (size_t i = 0; i < kDefaultNames.size(); ++i) n[i] = std::string(kDefaultNames[i]);
        return n;
    }();
    return names;
}

std::array<std::uint32_t, Layers::kCount>& Layers::Matrix() {
    static std::array<std::uint32_t, kCount> m = [] {
        std::array<std::uint32_t, kCount> a;
        a.fill(0xFFFFFFFFu);
        return a;
    }();
    return m;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match slot 3.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < kCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kCount) return empty;
    return Names()[static_cast<size_t>(layer)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    // Under the built-in names, "Default" and "UI" sit in slots 0 and 5 and give 1 | 32 = 33.
    // Unknown names add no bit.
    std::uint32_t mask = 0;
    for (auto n : names) {
        const int l = NameToLayer(n);
        if (l >= 0)
            mask |= 1u << l;
        else
            spdlog::warn("unknown layer '{}'", n);
    }
    return mask;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= kCount || b >= kCount) return;
    auto& m = Matrix();
    if (ignore) {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    }
}

bool Layers::GetIgnoreLayerCollision(int a, int b) {
    // A pair outside the table counts as ignored, so LayersCollide reports false for it.
    if (a < 0 || b < 0 || a >= kCount || b >= kCount) return true;
    return (Matrix()[static_cast<size_t>(a)] & (1u << b)) == 0;
}

void Layers::Reset() {
    auto& n = Names();
    // The built-in list covers just the first six slots, so names set in later slots must be
    // cleared here.
    for (auto& s : n) s.clear();
    for (size_t i = 0; i < kDefaultNames.size(); ++i) n[i] = std::string(kDefaultNames[i]);
    Matrix().fill(0xFFFFFFFFu);
}

}  // namespace engine

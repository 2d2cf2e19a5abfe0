#pragma once
// The 32 named layers and which pairs of layers collide.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetName(int layer, std::string name);

    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static bool LayersCollide(int a, int b) { return !GetIgnoreLayerCollision(a, b); }

    // Back to the defaults: the built-in names and every pair colliding.
    static void Reset();

private:
    static std::array<std::string, kCount>& Names();
    static std::array<std::uint32_t, kCount>& Matrix();  // bit b of row a: a and b collide
};

}  // namespace engine

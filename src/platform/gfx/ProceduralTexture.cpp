/*
 * Paints a square texture by giving each pixel a weight from 0 to 1 and blending two colours by
 * it. Create checks the recipe and fills in defaults, PatternValue supplies the weight and Mix
 * applies it, so equal recipes give equal pixels.
 */
#include "platform/gfx/ProceduralTexture.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/core/JsonTypes.h"

namespace engine {

namespace {
Color Mix(Color a, Color b, float t) {
    return {Mathf::Lerp(a.r, b.r, t), Mathf::Lerp(a.g, b.g, t), Mathf::Lerp(a.b, b.b, t),
            Mathf::Lerp(a.a, b.a, t)};
}

// A cheap integer hash: the same seed gives the same noise everywhere.
float Hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on. The low 16 bits divided
    // by 65535 give a result from 0 to 1 inclusive.
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.f;
}

float PatternValue(const std::string& pattern, int x, int y, int size, int cells, std::uint32_t seed) {
    // The inner max prevents division by zero, the outer one a cell of 0 pixels when cells exceeds
    // size. Size 64 with 8 cells gives 8-pixel cells, so pixel (8, 0) in a checker is (1 + 0) % 2
    // = 1, colorB.
    const int cell = std::max(1, size / std::max(1, cells));
    if (pattern == "checker") return static_cast<float>(((x / cell) + (y / cell)) % 2);
    if (pattern == "stripes") return static_cast<float>((y / cell) % 2);
    if (pattern == "noise")
        return Hash01(static_cast<std::uint32_t>(x / cell), static_cast<std::uint32_t>(y / cell), seed);
    return static_cast<float>(y) / static_cast<float>(std::max(1, size - 1));  // gradient, top to bottom
}
}  // namespace

std::shared_ptr<Texture2D> ProceduralTexture::Create(const nlohmann::json& recipe) {
    const std::string pattern = recipe.value("pattern", std::string("checker"));
    // Rejected up front because PatternValue treats any name it does not recognise as a gradient.
    if (pattern != "checker" && pattern != "stripes" && pattern != "noise" && pattern != "gradient") {
        spdlog::error("unknown texture pattern '{}'", pattern);
        return nullptr;
    }
    const int size = std::clamp(recipe.value("size", 64), 1, 1024);
    const int cells = recipe.value("cells", 8);
    const auto seed = recipe.value("seed", 1u);
    const Color a = recipe.contains("colorA") ? recipe["colorA"].get<Color>() : Color::White();
    const Color b = recipe.contains("colorB") ? recipe["colorB"].get<Color>() : Color::Black();
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->wrap = Texture2D::Wrap::Repeat;
    tex->name = pattern;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Color c = Mix(a, b, PatternValue(pattern, x, y, size, cells, seed));
            tex->SetPixel(x, y, Texture2D::ToByte(c.r), Texture2D::ToByte(c.g), Texture2D::ToByte(c.b),
                          Texture2D::ToByte(c.a));
        }
    // SetPixel does not change the version, so one call after the loop announces the whole image.
    tex->MarkDirty();
    return tex;
}

}  // namespace engine

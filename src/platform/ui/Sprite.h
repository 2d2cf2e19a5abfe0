#pragma once
// An image the UI draws. Sprites are authored as shape recipes
// ("<path>.sprite", JSON) and rasterized once when loaded:
//   { "width": 128, "height": 128, "border": [l, b, r, t],
//     "shapes": [ { "type": "roundedRect", "rect": [x, y, w, h], "radius": 24, "color": "#FFFFFFFF",
//                   "stroke": 0 }, ... ] }
// Shape types: roundedRect (radius 0 is a plain rectangle), circle (center, radius, optional stroke),
// ring (center, radius, thickness), polygon (points), text (text, center, size, font, color),
// radialGradient (center, innerRadius, radius, innerColor, color: a smooth fade over the whole
// bitmap) and sprite (another recipe by resource path, drawn into rect) for icons composed of others.
// Coordinates are pixels from the top-left corner; shapes paint in order, later over earlier.
// "border" (pixels) marks the edges that stay unscaled when the sprite is drawn sliced.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/gfx/Texture2D.h"
#include "platform/gfx/UiDrawList.h"

namespace engine {

class Sprite {
public:
    static constexpr const char* kAssetExtension = ".sprite";
    static std::shared_ptr<Sprite> LoadAsset(const std::string& file, std::string_view path);
    // Rasterizes a recipe; a malformed one logs its source and yields none.
    static std::shared_ptr<Sprite> FromRecipe(const nlohmann::json& recipe, const std::string& source);

    explicit Sprite(std::shared_ptr<Texture2D> texture, Vector4 border = {0, 0, 0, 0});

    const Texture2D* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture2D>& sharedTexture() const { return texture_; }
    Vector2 size() const;
    // Left, bottom, right, top edges in pixels.
    const Vector4& border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    UiUvRect uv() const { return {}; }
    const std::string& path() const { return path_; }

private:
    std::shared_ptr<Texture2D> texture_;
    Vector4 border_;
    std::string path_;
};

}  // namespace engine

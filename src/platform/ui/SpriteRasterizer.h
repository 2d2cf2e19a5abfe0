#pragma once
// Paints the shapes of a sprite recipe into an RGBA image with anti-aliased
// edges (coverage from the signed distance at each pixel centre).
#include <nlohmann/json.hpp>
#include <string>

#include "platform/gfx/Texture2D.h"

namespace engine {

class SpriteRasterizer {
public:
    // Paints every shape of `shapes` (a JSON array) into `target`; throws
    // std::runtime_error for an unknown shape type or a missing field.
    static void Paint(const nlohmann::json& shapes, Texture2D& target, int depth = 0);
};

}  // namespace engine

#pragma once
// Small generated textures for materials (checker floors, stripes, noise,
// gradients), described in JSON so content needs no image files.
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "platform/gfx/Texture2D.h"

namespace engine {

class ProceduralTexture {
public:
    // {"pattern": "checker" | "stripes" | "noise" | "gradient", "size": 64, "cells": 8,
    //  "colorA": colour, "colorB": colour, "seed": 1}. Unknown patterns give null.
    static std::shared_ptr<Texture2D> Create(const nlohmann::json& recipe);
};

}  // namespace engine

#pragma once
// How a renderer's surface looks. Plain data, read by the renderer each frame;
// renderers hold their own copy so that changing one (ScrollUV moving the
// texture offset) leaves the others alone. Assets are "<path>.mat" JSON:
//   {"color": "#RRGGBB", "shading": "flat" | "smooth" | "unlit",
//    "transparent": false, "grayscale": false,
//    "texture": {"pattern": "checker" | "stripes" | "noise" | "gradient",
//                "size": 64, "cells": 8, "colorA": "#..", "colorB": "#.."},
//    "mainTextureOffset": [u, v], "mainTextureScale": [u, v]}
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/render/Texture2D.h"

namespace engine {

enum class Shading { Flat, Smooth, Unlit };

class Material {
public:
    static constexpr const char* kAssetExtension = ".mat";
    static std::shared_ptr<Material> LoadAsset(const std::string& file, std::string_view path);

    Color color = Color::White();
    std::shared_ptr<const Texture2D> mainTexture;  // null: colour only
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    Shading shading = Shading::Flat;
    bool transparent = false;  // alpha-blended, drawn after opaque surfaces
    bool grayscale = false;    // the grey UI material: desaturates what it draws
    std::string name;

    // Reads the JSON form above over the current values; unknown keys are ignored.
    void ReadJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    // The shared grey material of the user interface.
    static std::shared_ptr<const Material> UiGray();
};

}  // namespace engine

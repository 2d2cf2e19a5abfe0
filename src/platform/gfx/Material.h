#pragma once
// How a renderer's surface looks. Plain data, read by the renderer each frame;
// renderers hold their own copy so that changing one (ScrollUV moving the
// texture offset) leaves the others alone. Assets are "<path>.mat" JSON:
//   {"color": "#RRGGBB", "shading": "flat" | "smooth" | "unlit",
//    "transparent": false, "grayscale": false, "rim": 0.5,
//    "texture": {"pattern": "checker" | "stripes" | "noise" | "gradient",
//                "size": 64, "cells": 8, "colorA": "#..", "colorB": "#.."},
//    "mainTextureOffset": [u, v], "mainTextureScale": [u, v],
//    "properties": {"_Center": [x, y, z, w], "_Silder": 0.25}}
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/core/MathTypes.h"
#include "platform/gfx/Texture2D.h"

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
    // A light from behind the viewer's line of sight along the surface's silhouette (0 none, 1 full):
    // it keeps figures apart from a ground of the same tone.
    float rim = 0.f;
    std::string name;

    // Named parameters of an effect or overlay (the tutorial's spotlight reads
    // "_Center" and "_Silder"). A float is a vector's x; an unset name gives `def`.
    void SetFloat(std::string_view property, float value) { SetVector(property, {value, 0, 0, 0}); }
    float GetFloat(std::string_view property, float def = 0.f) const {
        const auto it = properties_.find(property);
        return it == properties_.end() ? def : it->second.x;
    }
    void SetVector(std::string_view property, const Vector4& value) {
        const auto it = properties_.find(property);
        if (it != properties_.end())
            it->second = value;
        else
            properties_.emplace(std::string(property), value);
    }
    Vector4 GetVector(std::string_view property, const Vector4& def = {}) const {
        const auto it = properties_.find(property);
        return it == properties_.end() ? def : it->second;
    }
    bool HasProperty(std::string_view property) const { return properties_.contains(property); }
    const std::map<std::string, Vector4, std::less<>>& properties() const { return properties_; }

    // Reads the JSON form above over the current values; unknown keys are ignored.
    void ReadJson(const nlohmann::json& j);
    nlohmann::json ToJson() const;

    // The shared grey material of the user interface.
    static std::shared_ptr<const Material> UiGray();

private:
    void ReadProperties(const nlohmann::json& props);
    std::map<std::string, Vector4, std::less<>> properties_;
};

}  // namespace engine

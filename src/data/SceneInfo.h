#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/MathTypes.h"

// A battle scene. ScenePrefabPath is also the scene id ("Scenes_01" ...).
struct SceneInfo {
    std::string ScenePrefabPath;
    engine::Vector3 ScenePosition{0.f, 0.f, 0.f};
    float FogStartDistance = 0.f;
    float FogEndDistance = 0.f;
    engine::Color FogColor{0.f, 0.f, 0.f, 0.f};  // 0..255 units as authored

    // The colour given to the renderer: channels scaled to 0..1, alpha always 1.
    engine::Color AppliedFogColor() const;
    // The colour at the top of the scene's sky: its fog colour (the sky's bottom) deepened towards
    // a clear blue, so every scene's sky is its own.
    engine::Color SkyColor() const;
};

void to_json(nlohmann::json& j, const SceneInfo& s);
void from_json(const nlohmann::json& j, SceneInfo& s);

#include "data/SceneInfo.h"

#include "data/JsonFields.h"

engine::Color SceneInfo::AppliedFogColor() const {
    return {FogColor.r / 255.f, FogColor.g / 255.f, FogColor.b / 255.f, 1.f};
}

void to_json(nlohmann::json& j, const SceneInfo& s) {
    j = {{"ScenePrefabPath", s.ScenePrefabPath},
         {"ScenePosition", {{"x", s.ScenePosition.x}, {"y", s.ScenePosition.y}, {"z", s.ScenePosition.z}}},
         {"FogStartDistance", s.FogStartDistance},
         {"FogEndDistance", s.FogEndDistance},
         {"FogColor", {{"r", s.FogColor.r}, {"g", s.FogColor.g}, {"b", s.FogColor.b}, {"a", s.FogColor.a}}}};
}

void from_json(const nlohmann::json& j, SceneInfo& s) {
    JsonFields::RequireObject(j, "SceneInfo");
    JsonFields::Read(j, "ScenePrefabPath", s.ScenePrefabPath);
    JsonFields::Read(j, "FogStartDistance", s.FogStartDistance);
    JsonFields::Read(j, "FogEndDistance", s.FogEndDistance);
    if (const auto p = j.find("ScenePosition"); p != j.end() && !p->is_null()) {
        JsonFields::RequireObject(*p, "ScenePosition");
        JsonFields::Read(*p, "x", s.ScenePosition.x);
        JsonFields::Read(*p, "y", s.ScenePosition.y);
        JsonFields::Read(*p, "z", s.ScenePosition.z);
    }
    if (const auto c = j.find("FogColor"); c != j.end() && !c->is_null()) {
        JsonFields::RequireObject(*c, "FogColor");
        JsonFields::Read(*c, "r", s.FogColor.r);
        JsonFields::Read(*c, "g", s.FogColor.g);
        JsonFields::Read(*c, "b", s.FogColor.b);
        JsonFields::Read(*c, "a", s.FogColor.a);
    }
}

/*
 * Derives a battle scene's render colours from its authored fog and converts the record to and
 * from JSON. One field list drives both directions, so a key added there is written and read
 * alike.
 */
#include "data/SceneInfo.h"

#include "data/JsonFields.h"

engine::Color SceneInfo::SkyColor() const {
    const engine::Color fog = AppliedFogColor();
    constexpr engine::Color kDeepSky{0.24f, 0.38f, 0.62f, 1.f};
    constexpr float kDeepen = 0.75f;
    // Moves each channel three quarters of the way from fog to deep blue: a red of 0.8 becomes 0.8
    // + (0.24 - 0.8) * 0.75 = 0.38.
    return {fog.r + (kDeepSky.r - fog.r) * kDeepen, fog.g + (kDeepSky.g - fog.g) * kDeepen,
            fog.b + (kDeepSky.b - fog.b) * kDeepen, 1.f};
}

engine::Color SceneInfo::AppliedFogColor() const {
    return {FogColor.r / 255.f, FogColor.g / 255.f, FogColor.b / 255.f, 1.f};
}

namespace {

// Plain fields are read before the nested objects: with several faults in one
// record, the error reported is the first plain field's.
template <JsonFields::RecordOrConst<SceneInfo> Self, class Visit>
void VisitFields(Self& s, Visit&& v) {
    v("ScenePrefabPath", s.ScenePrefabPath);
    v("FogStartDistance", s.FogStartDistance);
    v("FogEndDistance", s.FogEndDistance);
    v.Nested("ScenePosition", [&s](auto&& p) {
        p("x", s.ScenePosition.x);
        p("y", s.ScenePosition.y);
        p("z", s.ScenePosition.z);
    });
    v.Nested("FogColor", [&s](auto&& c) {
        c("r", s.FogColor.r);
        c("g", s.FogColor.g);
        c("b", s.FogColor.b);
        c("a", s.FogColor.a);
    });
}

}  // namespace

void to_json(nlohmann::json& j, const SceneInfo& s) {
    j = nlohmann::json::object();
    VisitFields(s, JsonFields::Writer{j});
}

void from_json(const nlohmann::json& j, SceneInfo& s) {
    // Without this check a non-object would match no key and silently leave every field unchanged.
    JsonFields::RequireObject(j, "SceneInfo");
    VisitFields(s, JsonFields::Reader{j});
}

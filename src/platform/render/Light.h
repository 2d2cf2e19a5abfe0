#pragma once
// A light. Directional: parallel rays along the transform's forward axis; the renderer lights lit
// materials with the brightest enabled one plus the ambient colour of RenderSettings. Point: light
// from the transform's position that fades to nothing at `range` (a muzzle flash); the brightest
// enabled point light adds to the directional one, so a shot lights what is near the muzzle and
// never the whole scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

enum class LightType { Directional, Point };

class Light final : public Component {
    PM_COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;  // point lights: the distance at which the light is gone

    // The enabled light of that type with the highest intensity, or null.
    static Light* Main(LightType type = LightType::Directional);
    void Reflect(Reflector& r) override;
    ~Light() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> all_;
};

}  // namespace engine

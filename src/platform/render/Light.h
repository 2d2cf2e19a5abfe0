#pragma once
// A directional light: parallel rays along the transform's forward axis. The
// renderer lights lit materials with the brightest enabled one plus the
// ambient colour of RenderSettings.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class Light final : public Component {
    PM_COMPONENT(Light)
public:
    Color color = Color::White();
    float intensity = 1.f;

    // The enabled light with the highest intensity, or null.
    static Light* Main();
    void Reflect(Reflector& r) override;
    ~Light() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Light*> all_;
};

}  // namespace engine

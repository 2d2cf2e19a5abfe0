#pragma once
// The look a scene file sets when it loads: distance fog and ambient light,
// applied to RenderSettings when the object is enabled.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class SceneLook final : public Component {
    PM_COMPONENT(SceneLook)
public:
    bool fog = true;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    Color ambientLight{0.35f, 0.35f, 0.4f, 1.f};

    void Apply() const;
    void Reflect(Reflector& r) override;

protected:
    void OnEnable() override { Apply(); }
};

}  // namespace engine

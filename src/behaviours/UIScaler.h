#pragma once
// Keeps a canvas matched to the screen's shape: on a screen wider than the
// reference resolution the scaler matches the height, otherwise the width.
// Checked every frame, so a rotation or a window resize switches within a frame.
#include "platform/core/Component.h"
#include "platform/ui/CanvasScaler.h"

class UIScaler : public engine::Component {
    PM_COMPONENT(UIScaler)
public:
    engine::Ref<engine::CanvasScaler> scaler;
    float standard_width = 0.f;
    float standard_height = 0.f;
    float device_width = 0.f;
    float device_height = 0.f;

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Apply();
};

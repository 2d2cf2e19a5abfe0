#pragma once
// Scales a canvas to the screen: a constant factor, or a factor that makes the
// reference resolution fit the screen by its width, its height or a blend.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class CanvasScaler final : public Component {
    PM_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{540.f, 960.f};
    // 0 matches the width, 1 the height; between them the factors blend logarithmically.
    float matchWidthOrHeight = 0.f;
    // The factor of ConstantPixelSize.
    float scaleFactor = 1.f;

    // Canvas units to screen pixels for this screen.
    float ComputeScaleFactor(const Vector2& screenSize) const;

    void Reflect(Reflector& r) override;
};

}  // namespace engine

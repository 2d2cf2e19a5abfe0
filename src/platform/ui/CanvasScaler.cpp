/*
 * Computes the pixels per canvas unit that Canvas::Layout applies to a root canvas.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/core/Reflector.h"

namespace engine {

NLOHMANN_JSON_SERIALIZE_ENUM(CanvasScaler::ScaleMode,
                             {{CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                              {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}})

float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
    // The result must stay above zero because Canvas::Layout divides by it, so a bad factor
    // becomes 1.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.f;
    // Blending in log space keeps the result symmetric: half-way between x2 and x0.5 is x1.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    // With a 540 x 960 reference, a 1080 x 960 screen and m = 0.5, logW is 1 and logH is 0, so the
    // factor is 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::Reflect(Reflector& r) {
    r.Field("uiScaleMode", uiScaleMode);
    r.Field("referenceResolution", referenceResolution);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("scaleFactor", scaleFactor);
}

}  // namespace engine

#include "platform/render/RenderSettings.h"

namespace engine {

float RenderSettings::FogFactor(float depth) {
    if (!fog) return 0.f;
    const float span = fogEndDistance - fogStartDistance;
    // A zero span is a hard edge at the start distance.
    if (span <= 1e-6f) return depth >= fogStartDistance ? 1.f : 0.f;
    return Mathf::Clamp01((depth - fogStartDistance) / span);
}

void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.5f, 0.5f, 0.5f, 1.f};
    fogStartDistance = 0.f;
    fogEndDistance = 300.f;
    ambientLight = {0.35f, 0.35f, 0.4f, 1.f};
}

}  // namespace engine

#pragma once
// Scene-wide look: linear distance fog and the ambient light. Fog distance is
// the depth in front of the camera, so a wide view fogs evenly across.
#include "platform/core/MathTypes.h"

namespace engine {

enum class FogMode { Linear };

class RenderSettings {
public:
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    static inline float fogStartDistance = 0.f;
    static inline float fogEndDistance = 300.f;
    static inline Color ambientLight{0.35f, 0.35f, 0.4f, 1.f};

    // How much of the fog colour covers a surface `depth` units away: 0 none, 1 all.
    static float FogFactor(float depth);
    static void Reset();
};

}  // namespace engine

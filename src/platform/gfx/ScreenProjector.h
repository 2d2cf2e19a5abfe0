#pragma once
// What the UI needs from a camera: mapping world points to screen pixels and
// back. The render Camera implements it; tests can supply their own.
#include "platform/core/MathTypes.h"

namespace engine {

class ScreenProjector {
public:
    virtual ~ScreenProjector() = default;
    // Screen pixels (bottom-left origin) in x, y; distance in front of the camera in z.
    virtual Vector3 WorldToScreenPoint(const Vector3& world) const = 0;
    // The world point at screen (x, y) and distance z in front of the camera.
    virtual Vector3 ScreenToWorldPoint(const Vector3& screen) const = 0;
};

}  // namespace engine

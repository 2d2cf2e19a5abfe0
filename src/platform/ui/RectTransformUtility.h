#pragma once
// Conversions between screen pixels, UI world space and a rectangle's local
// space. Canvases are screen-space: their world space is screen pixels, so a
// screen point maps to the canvas plane directly. A camera converts points of
// the 3D world (a pickup, an enemy) to the screen.
#include "platform/core/MathTypes.h"

namespace engine {

class RectTransform;
class ScreenProjector;

class RectTransformUtility {
public:
    // The screen point in `rect`'s local space (relative to its pivot). The camera
    // is the canvas's UI camera, accepted for screen-space canvases where it
    // does not change the mapping. Always succeeds for a screen-space canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                   const ScreenProjector* camera, Vector2& local);
    // The screen point on the plane of `rect`, in UI world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                   const ScreenProjector* camera, Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                             const ScreenProjector* camera = nullptr);
    // A world point in screen pixels: through `camera` for the 3D world, unchanged (x, y) without one.
    static Vector2 WorldToScreenPoint(const ScreenProjector* camera, const Vector3& world);
};

}  // namespace engine

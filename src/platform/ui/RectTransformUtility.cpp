/*
 * Maps screen points into a rectangle's plane and local space, and world points onto the screen.
 * The hit test asks for the local point, which is found by putting the screen point on the
 * rectangle's plane and undoing the object's transform. The camera is passed down that chain but
 * not read; WorldToScreenPoint does use its own.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/core/Transform.h"
#include "platform/gfx/ScreenProjector.h"
#include "platform/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screen, const ScreenProjector*,
                                                              Vector3& world) {
    // The plane of the rectangle: its own z, screen x and y.
    world = {screen.x, screen.y, rect.transform()->position().z};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screen,
                                                              const ScreenProjector* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const Vector3 p = rect.transform()->InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                                        const ScreenProjector* camera) {
    Vector2 local;
    // rect() is measured from the pivot, as the local point is, so the two compare directly; it
    // dates from the last layout.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const ScreenProjector* camera, const Vector3& world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine

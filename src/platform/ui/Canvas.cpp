/*
 * Keeps the list of enabled canvases and fits each root canvas to the screen. Layout gets the
 * factor from the scaler, sizes and places the root rectangle, and only then hands the children to
 * UiLayout, which needs the finished root. A nested canvas returns early from Layout and takes
 * part through its sorting order.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/gfx/ScreenProjector.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

// This is the live list, so enabling or disabling a canvas while looping over it changes the
// vector under the loop.
const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    return Registry();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

void Canvas::setWorldCamera(Component* camera) {
    // A component of another kind clears the camera; the previous one is not kept.
    camera_ = dynamic_cast<ScreenProjector*>(camera) ? camera : nullptr;
}

const ScreenProjector* Canvas::worldCamera() const {
    return camera_ ? dynamic_cast<const ScreenProjector*>(camera_.get()) : nullptr;
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform()->parent();
    return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    // No null checks are needed: isRootCanvas() was false, so a parent and a canvas above it
    // exist.
    return transform()->parent()->gameObject()->GetComponentInParent<Canvas>()->EffectiveSortingOrder();
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::Layout(const Vector2& screen) {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(screen) : 1.f;
    // The root covers the screen: its centre at the screen centre, one canvas unit = scaleFactor pixels.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    // A 1080 x 1920 screen at factor 2 gives a root of 540 x 960 units.
    rt->sizeDelta = screen / scaleFactor_;
    Transform* t = transform();
    t->setLocalRotation(Quat::identity);
    t->setLocalScale({scaleFactor_, scaleFactor_, 1.f});
    rt->UpdateLayout({-rt->sizeDelta.x * 0.5f, -rt->sizeDelta.y * 0.5f, rt->sizeDelta.x, rt->sizeDelta.y});
    // World space is screen pixels whatever the canvas hangs under.
    t->setPosition({screen.x * 0.5f, screen.y * 0.5f, 0.f});
    UiLayout::LayoutChildren(*rt);
}

void Canvas::Reflect(Reflector& r) {
    r.Field("sortingOrder", sortingOrder);
    r.Field("overrideSorting", overrideSorting);
}

}  // namespace engine

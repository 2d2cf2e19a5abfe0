/*
 * Supplies what drawn UI elements share: the final colour, the hit test and the step from local
 * points to screen quads. A subclass calls PrepareTransform first in Populate, since ToScreen and
 * AddLocalQuad read the matrix it stores.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

Color Graphic::FinalColor() const {
    // The alphas multiply: colour 0.8, tint 0.5 and group 0.5 give 0.2.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

bool Graphic::HitTest(const Vector2& p) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    // Testing in local space keeps the hit area exact for a rotated or scaled object.
    const Vector3 local = transform()->InverseTransformPoint({p.x, p.y, 0.f});
    return rt->rect().Contains({local.x, local.y});
}

void Graphic::PrepareTransform() {
    // Stored once per drawing so that each point costs one matrix product. Without this call,
    // points would land where the object was before.
    toScreen_ = transform()->localToWorldMatrix();
}

Vector2 Graphic::ToScreen(const Vector2& local) const {
    const glm::vec4 w = toScreen_ * glm::vec4(local.x, local.y, 0.f, 1.f);
    return {w.x, w.y};
}

void Graphic::AddLocalQuad(UiDrawList& list, const UiDrawState& state, const Rect& r, Color c,
                           const UiUvRect& uv) const {
    // The corners go top left, top right, bottom right, bottom left, with local y pointing up.
    const Vector2 corners[4] = {ToScreen({r.x, r.yMax()}), ToScreen({r.xMax(), r.yMax()}),
                                ToScreen({r.xMax(), r.y}), ToScreen({r.x, r.y})};
    list.AddQuad(state, corners, c, uv);
}

bool Graphic::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "colorAlpha") return false;
    color.a = value;
    return true;
}

void Graphic::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
}

}  // namespace engine

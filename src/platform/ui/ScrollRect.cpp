/*
 * Scrolls a content rectangle inside a viewport by dragging, by coasting after release and by
 * normalized position. All three end in SetContentPosition, which holds locked axes, applies the
 * clamp and raises onValueChanged when the position changed. Bounds are compared in the viewport's
 * local space. During a drag OnDrag moves the content and LateUpdate measures its speed in
 * velocity_; once OnEndDrag clears dragging_, LateUpdate spends that speed as the coast.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

// The JSON library reads a string not listed here as the first entry, Unrestricted.
NLOHMANN_JSON_SERIALIZE_ENUM(ScrollRect::MovementType,
                             {{ScrollRect::MovementType::Unrestricted, "Unrestricted"},
                              {ScrollRect::MovementType::Clamped, "Clamped"}})

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Starts inside out so the first corner sets both ends; all four corners count because the
    // content may be rotated against the viewport.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vector3& w : corners) {
        const Vector2 p(v->transform()->InverseTransformPoint(w));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* v = View();
    if (!v || !content) return {0, 0};
    const Rect b = ContentBounds(), view = v->rect();
    Vector2 n;
    for (int a = 0; a < 2; ++a) {
        // With a view from 0 to 100 and content from -50 to 250, range is 200 and the result is (0
        // + 50) / 200 = 0.25.
        const float range = b.size()[a] - view.size()[a];
        // Content no bigger than the viewport: its position is judged by its overhang (0 or 1).
        n[a] = std::abs(range) < 1e-4f ? (view.min()[a] > b.min()[a] ? 1.f : 0.f)
                                       : (view.min()[a] - b.min()[a]) / range;
    }
    return n;
}

void ScrollRect::setNormalizedPosition(const Vector2& target) {
    RectTransform* c = content.get();
    const RectTransform* v = View();
    if (!c || !v) return;
    const Rect b = ContentBounds(), view = v->rect();
    Vector2 anchored = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float range = b.size()[a] - view.size()[a];
        // The inverse of normalizedPosition: target 0.25 with range 200 wants the content's low
        // edge 50 below the view's.
        const float wantMin = view.min()[a] - target[a] * range;
        anchored[a] += wantMin - b.min()[a];
    }
    velocity_ = {0, 0};
    SetContentPosition(anchored);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

// Corrects a proposed anchored position so that larger content leaves no gap at either edge. The
// current bounds are shifted by the proposed move without moving the content: in a view from 0 to
// 100, a low edge landing at 20 gives a fix of -20, a high edge at 90 gives +10. Needs content and
// a view.
Vector2 ScrollRect::ClampOffset(const Vector2& anchored) const {
    const RectTransform* c = content.get();
    const Rect b = ContentBounds(), view = View()->rect();
    Vector2 delta = anchored - c->anchoredPosition();
    Vector2 out = anchored;
    for (int a = 0; a < 2; ++a) {
        const float lo = b.min()[a] + delta[a], hi = b.max()[a] + delta[a];
        float fix = 0;
        if (b.size()[a] <= view.size()[a]) {
            fix =
                a == 0 ? view.min()[a] - lo : view.max()[a] - hi;  // smaller content rests at the left / top
        } else if (lo > view.min()[a]) {
            fix = view.min()[a] - lo;
        } else if (hi < view.max()[a]) {
            fix = view.max()[a] - hi;
        }
        out[a] += fix;
    }
    return out;
}

void ScrollRect::SetContentPosition(Vector2 anchored) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) anchored.x = current.x;
    if (!vertical) anchored.y = current.y;
    if (movementType == MovementType::Clamped) anchored = ClampOffset(anchored);
    // ClampOffset corrects both axes, so a locked axis has to be put back once more.
    if (!horizontal) anchored.x = current.x;
    if (!vertical) anchored.y = current.y;
    if (anchored == current) return;
    c->setAnchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::LocalPoint(const Vector2& screen) const {
    Vector2 local{0, 0};
    if (const RectTransform* v = View())
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, screen, nullptr, local);
    return local;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {0, 0};
    // From the press point, so the content stays under the finger across the drag threshold.
    dragStartPointer_ = LocalPoint(e.pressPosition);
    dragStartContent_ = content->anchoredPosition();
    prevContent_ = dragStartContent_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag, so after overshooting a clamped edge the content waits
    // there until the finger comes back.
    const Vector2 delta = LocalPoint(e.position) - dragStartPointer_;
    SetContentPosition(dragStartContent_ + delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    const Vector2 pos = c->anchoredPosition();
    if (dragging_) {
        // Smoothed drag speed, handed to the coast when the finger lifts.
        velocity_ = glm::mix(velocity_, (pos - prevContent_) / dt, 0.5f);
    } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
        // Raised to dt so the decay does not depend on the frame rate: a rate of 0.1 leaves a
        // tenth of the speed after one second.
        velocity_ *= std::pow(decelerationRate, dt);
        if (glm::length(velocity_) < 1.f) velocity_ = {0, 0};
        SetContentPosition(pos + velocity_ * dt);
        // No movement on either axis, as at a clamped edge: the leftover speed is dropped.
        if (c->anchoredPosition() == pos) velocity_ = {0, 0};
    } else {
        velocity_ = {0, 0};
    }
    prevContent_ = c->anchoredPosition();
}

void ScrollRect::Reflect(Reflector& r) {
    r.Field("content", content);
    r.Field("viewport", viewport);
    r.Field("horizontal", horizontal);
    r.Field("vertical", vertical);
    r.Field("movementType", movementType);
    r.Field("inertia", inertia);
    r.Field("decelerationRate", decelerationRate);
    // Where the view stands shows in dumps and can be set by the driver.
    if (r.writing() || (r.reading() && r.input().contains("normalizedPosition"))) {
        Vector2 position = r.writing() ? normalizedPosition() : Vector2{0, 0};
        r.Field("normalizedPosition", position);
        // Comes after the fields above because it uses content, viewport, the axis flags and
        // movementType.
        if (r.reading()) setNormalizedPosition(position);
    }
}

}  // namespace engine

/*
 * Computes a UI object's rectangle from its parent's rectangle and its own anchors, pivot and
 * size, and keeps the transform's local position in step. The anchored position is not stored once
 * laid out: it is the local position minus anchorRef_, the point in the parent where (0, 0) falls.
 * Until the first UpdateLayout sets refKnown_, a requested position waits in the pending fields
 * and is dropped if the transform is moved in the meantime. World corners and a cache of the
 * object's UI components by kind build on the same object.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"

namespace engine {

void RectTransform::Awake() {
    // A position already requested through setAnchoredPosition must not be overwritten by the raw
    // local position.
    if (refKnown_ || pendingAnchored_) return;
    // A new UI object's local position counts as its anchored position (a fresh
    // object sits at its anchors), unless something moves it before its first layout.
    const Vector3& p = transform()->localPosition();
    pendingAnchored_ = true;
    pendingValue_ = {p.x, p.y};
    pendingLocal_ = p;
}

Vector2 RectTransform::anchoredPosition() const {
    if (pendingAnchored_ && transform()->localPosition() == pendingLocal_) return pendingValue_;
    const Vector3& p = transform()->localPosition();
    return Vector2(p.x, p.y) - anchorRef_;
}

void RectTransform::setAnchoredPosition(const Vector2& a) {
    Transform* t = transform();
    const Vector3 p = t->localPosition();
    t->setLocalPosition({anchorRef_.x + a.x, anchorRef_.y + a.y, p.z});
    if (refKnown_) return;
    // Not laid out yet: the first layout places it, unless the transform is moved before that.
    pendingAnchored_ = true;
    pendingValue_ = a;
    // Read back from the transform, not recomputed, because later checks compare it for exact
    // equality to detect a move.
    pendingLocal_ = t->localPosition();
}

void RectTransform::SetPlacement(const Vector2& aMin, const Vector2& aMax, const Vector2& size,
                                 const Vector2& anchored) {
    anchorMin = aMin;
    anchorMax = aMax;
    sizeDelta = size;
    // The reference point moves with the anchors; the anchored position is what we set.
    if (refKnown_) anchorRef_ = AnchorReference(lastParent_);
    // This adds anchorRef_ to the position, so the reference has to be refreshed for the new
    // anchors first.
    setAnchoredPosition(anchored);
    const Vector2 s = SizeInParent(lastParent_.size());
    // rect_ is in local space with the pivot at the origin: a 100 by 40 size with a centred pivot
    // gives (-50, -20, 100, 40). Updating it here lets readers see the new size before the next
    // layout.
    rect_ = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::StretchToParent() {
    SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    pivot = {0.5f, 0.5f};
    // SetPlacement worked with the old pivot, so the rectangle and the reference point must be
    // computed again for the new one.
    UpdateLayout(lastParent_);
}

Vector2 RectTransform::CurrentSize() const {
    // Where the anchors coincide, sizeDelta is the full size and is current even before a layout.
    // A stretched axis depends on the parent, so it uses the last computed rectangle.
    return {anchorMin.x == anchorMax.x ? sizeDelta.x : rect_.width,
            anchorMin.y == anchorMax.y ? sizeDelta.y : rect_.height};
}

Vector2 RectTransform::SizeInParent(const Vector2& parentSize) const {
    // Anchors at 0 and 1 in a parent 300 wide with a sizeDelta of -20 give 280.
    return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 lo = parent.min() + parent.size() * anchorMin;
    const Vector2 hi = parent.min() + parent.size() * anchorMax;
    // The pivot's place between the anchors: where anchoredPosition (0, 0) puts the pivot.
    return lo + (hi - lo) * pivot;
}

// Shifts the transform by as much as the reference moved, so the anchored position survives a
// parent resize. If the reference goes from 0 to 50, a local x of 10 becomes 60 and the anchored x
// is still 10.
void RectTransform::MoveAnchorReference(const Vector2& ref) {
    if (ref == anchorRef_) return;
    Transform* t = transform();
    const Vector3 p = t->localPosition();
    t->setLocalPosition({p.x + ref.x - anchorRef_.x, p.y + ref.y - anchorRef_.y, p.z});
    anchorRef_ = ref;
}

void RectTransform::UpdateLayout(const Rect& parent) {
    lastParent_ = parent;
    const Vector2 s = SizeInParent(parent.size());
    rect_ = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    const Vector2 ref = AnchorReference(parent);
    if (refKnown_) {
        MoveAnchorReference(ref);
        return;
    }
    // First layout: an anchored position given before it is placed now; a transform
    // placed directly (created at a world position) keeps its place.
    refKnown_ = true;
    Transform* t = transform();
    if (pendingAnchored_ && t->localPosition() == pendingLocal_) {
        const float z = t->localPosition().z;
        t->setLocalPosition({ref.x + pendingValue_.x, ref.y + pendingValue_.y, z});
    }
    // The pending value is spent either way. A transform that was moved directly now gets its
    // anchored position from where it stands relative to ref.
    pendingAnchored_ = false;
    anchorRef_ = ref;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

namespace {
// Corners go clockwise from the lower left as seen in local space.
void CornersOf(const Rect& rect, const glm::mat4& m, Vector3 (&out)[4]) {
    auto at = [&](float x, float y) { return Vector3(m * glm::vec4(x, y, 0.f, 1.f)); };
    out[0] = at(rect.x, rect.y);
    out[1] = at(rect.x, rect.yMax());
    out[2] = at(rect.xMax(), rect.yMax());
    out[3] = at(rect.xMax(), rect.y);
}
}  // namespace

void RectTransform::GetWorldCorners(Vector3 (&out)[4]) const {
    // One matrix for the four corners: the hierarchy walk is the costly part.
    CornersOf(rect_, transform()->localToWorldMatrix(), out);
}

Rect RectTransform::WorldRect() const {
    return WorldRect(transform()->localToWorldMatrix());
}

Rect RectTransform::WorldRect(const glm::mat4& localToWorld) const {
    Vector3 c[4];
    CornersOf(rect_, localToWorld, c);
    // Starting from a real corner keeps the origin out of the bounds. A rotated rectangle yields
    // its enclosing box, which is larger than the rectangle itself.
    Vector2 lo(c[0]), hi(c[0]);
    for (const Vector3& p : c) {
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    return Rect::MinMax(lo, hi);
}

RectTransform* RectTransform::Of(const GameObject* go) {
    // Skipping components marked for destruction lets a replacement on the same object be found.
    // The static_cast relies on the type name check before it.
    for (const auto& c : go->components())
        if (c->TypeName() == kTypeName && !c->destroyRequested()) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

const RectTransform::Siblings& RectTransform::siblings() {
    const auto& list = gameObject()->components();
    std::uint64_t sig = list.size();
    // Mixes the count, order, ids and destroy flags of the components into one number, so an
    // unchanged list skips the casts below. Doubling the id leaves the lowest bit for the flag.
    for (const auto& c : list)
        sig = sig * 1099511628211ull + c->GetInstanceID() * 2 + (c->destroyRequested() ? 1 : 0);
    if (sig == siblingsSignature_) return siblings_;
    siblingsSignature_ = sig;
    Siblings& s = siblings_;
    // Resets the pointers but moves the graphics vector back in, which keeps its allocated memory
    // for refilling.
    s = Siblings{{}, {}, {}, {}, {}, {}, {}, {}, std::move(s.graphics)};
    s.graphics.clear();
    for (const auto& owned : list) {
        Component* c = owned.get();
        if (c->destroyRequested()) continue;
        // The first live component of each kind wins, while graphics collects them all. One
        // component can fill several slots: a LayoutGroup is also a LayoutSizeSource.
        if (!s.group) s.group = dynamic_cast<LayoutGroup*>(c);
        if (!s.fitter) s.fitter = dynamic_cast<ContentSizeFitter*>(c);
        if (!s.element) s.element = dynamic_cast<LayoutElement*>(c);
        if (!s.canvas) s.canvas = dynamic_cast<Canvas*>(c);
        if (!s.mask) s.mask = dynamic_cast<RectMask2D*>(c);
        if (!s.canvasGroup) s.canvasGroup = dynamic_cast<CanvasGroup*>(c);
        if (!s.sizeSource && (s.sizeSource = dynamic_cast<LayoutSizeSource*>(c))) s.sizeSourceComponent = c;
        if (auto* g = dynamic_cast<Graphic*>(c)) s.graphics.push_back(g);
    }
    return s;
}

void RectTransform::Reflect(Reflector& r) {
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("pivot", pivot);
    r.Field("sizeDelta", sizeDelta);
    // The anchored position is derived, so it passes through a local and is applied only when
    // reading.
    Vector2 anchored = anchoredPosition();
    r.Field("anchoredPosition", anchored);
    if (r.reading()) setAnchoredPosition(anchored);
}

}  // namespace engine

#pragma once
// Scrolls a content rectangle inside a viewport by dragging, along the allowed
// axes, kept inside the viewport (clamped) and optionally coasting after release.
// normalizedPosition is (0, 0) with the content's bottom-left at the viewport's
// bottom-left and (1, 1) with its top-right at the viewport's top-right.
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
    PM_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the object's own rectangle when none is set
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(const Vector2& p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);
    const Vector2& velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void Reflect(Reflector& r) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // Content bounds in the viewport's local space.
    Rect ContentBounds() const;
    Vector2 LocalPoint(const Vector2& screen) const;
    void SetContentPosition(Vector2 anchored);
    Vector2 ClampOffset(const Vector2& anchored) const;

    Vector2 dragStartPointer_{0, 0};
    Vector2 dragStartContent_{0, 0};
    Vector2 prevContent_{0, 0};
    Vector2 velocity_{0, 0};
    bool dragging_ = false;
};

}  // namespace engine

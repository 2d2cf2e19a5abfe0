/*
 * Gathers the children a layout group handles and converts their top-left offsets into
 * RectTransform placements.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine {

const std::vector<RectTransform*>& LayoutGroup::CollectChildren(RectTransform& self) {
    children_.clear();
    for (Transform* child : self.transform()->children()) {
        RectTransform* rt = RectTransform::Of(child->gameObject());
        if (rt && UiLayout::TakesPartInLayout(*rt)) children_.push_back(rt);
    }
    return children_;
}

void LayoutGroup::PlaceChild(RectTransform& child, const Vector2& offset, const Vector2& size) {
    const Vector2 topLeft{0.f, 1.f};
    // Offsets grow downwards but anchored y grows upwards, hence the minus sign. With a centred
    // pivot, offset (10, 20) and size (100, 40) give (60, -40).
    const Vector2 anchored{offset.x + size.x * child.pivot.x, -(offset.y + size.y * (1.f - child.pivot.y))};
    child.SetPlacement(topLeft, topLeft, size, anchored);
}

void LayoutGroup::Reflect(Reflector& r) {
    r.Field("padding", padding);
    r.Field("childAlignment", childAlignment);
}

}  // namespace engine

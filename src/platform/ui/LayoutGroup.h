#pragma once
// Base of the layout groups: places the object's active children inside its
// rectangle minus the padding. Placed children are anchored at the parent's
// top-left corner, as the group drives their anchors, size and position.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/LayoutSizeSource.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component, public LayoutSizeSource {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sets the placement of every child taking part, inside `self`'s current rectangle.
    virtual void Arrange(RectTransform& self) = 0;

    void Reflect(Reflector& r) override;

protected:
    // The children that take part, in sibling order (a reused buffer).
    const std::vector<RectTransform*>& CollectChildren(RectTransform& self);
    // Places a child by its top-left offset from the parent's top-left corner.
    static void PlaceChild(RectTransform& child, const Vector2& offsetFromTopLeft, const Vector2& size);

private:
    std::vector<RectTransform*> children_;
};

}  // namespace engine

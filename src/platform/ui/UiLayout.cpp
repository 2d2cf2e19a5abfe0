/*
 * Walks the tree of UI rectangles from a parent down, fixing each child's rectangle before
 * descending into it. Layout groups call back into the two query methods to learn which children
 * count and how large they want to be.
 */
#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutSizeSource.h"
#include "platform/ui/RectTransform.h"

namespace engine {

bool UiLayout::TakesPartInLayout(RectTransform& rt) {
    if (!rt.gameObject()->activeSelf()) return false;
    const LayoutElement* le = rt.siblings().element;
    return !(le && le->enabled() && le->ignoreLayout);
}

Vector2 UiLayout::PreferredSize(RectTransform& rt) {
    Vector2 size = rt.CurrentSize();
    const RectTransform::Siblings& sib = rt.siblings();
    if (sib.sizeSource && sib.sizeSourceComponent->enabled()) {
        // A negative component means no preference on that axis, so the size found so far stays.
        // The LayoutElement is read afterwards and therefore wins.
        const Vector2 p = sib.sizeSource->PreferredLayoutSize(rt);
        if (p.x >= 0) size.x = p.x;
        if (p.y >= 0) size.y = p.y;
    }
    if (const LayoutElement* le = rt.siblings().element; le && le->enabled()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    return size;
}

void UiLayout::LayoutChildren(RectTransform& parent) {
    if (LayoutGroup* group = parent.siblings().group; group && group->enabled()) group->Arrange(parent);
    const Rect& area = parent.rect();
    for (Transform* child : parent.transform()->children()) {
        GameObject* cgo = child->gameObject();
        if (!cgo->activeSelf()) continue;
        RectTransform* rt = RectTransform::Of(cgo);
        // A child without a RectTransform is skipped together with everything below it.
        if (!rt) continue;
        if (const ContentSizeFitter* fit = rt->siblings().fitter; fit && fit->enabled())
            fit->Fit(*rt, area.size());
        // Must come before the recursion, which reads this rectangle as the parent area.
        rt->UpdateLayout(area);
        LayoutChildren(*rt);
    }
}

}  // namespace engine

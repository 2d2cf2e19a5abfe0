/*
 * Measures and places a group's children along one main axis, indexing both axes as 0 or 1 so that
 * rows and columns share the code. PreferredLayoutSize adds up the children's preferred sizes.
 * Arrange settles every child's size first, because the spare space is known only after that, then
 * walks the same list again to place them; sizes_ runs parallel to that list.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/core/Reflector.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine {

Vector2 HorizontalOrVerticalLayoutGroup::PreferredLayoutSize(RectTransform& self) {
    const auto& kids = CollectChildren(self);
    const int main = axis_, cross = 1 - axis_;
    Vector2 total{0, 0};
    for (RectTransform* c : kids) {
        const Vector2 s = UiLayout::PreferredSize(*c);
        total[main] += s[main];
        total[cross] = std::max(total[cross], s[cross]);
    }
    // Three children have two gaps. The check matters because size() - 1 is unsigned and would
    // wrap to a huge number for an empty list.
    if (!kids.empty()) total[main] += spacing * static_cast<float>(kids.size() - 1);
    return total + Vector2(padding.horizontal(), padding.vertical());
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) {
    const auto& kids = CollectChildren(self);
    if (kids.empty()) return;
    const int main = axis_, cross = 1 - axis_;
    const Rect& r = self.rect();
    const Vector2 inner{r.width - padding.horizontal(), r.height - padding.vertical()};
    sizes_.clear();
    float used = spacing * static_cast<float>(kids.size() - 1);
    for (RectTransform* c : kids) {
        Vector2 s = Controls(main) || Controls(cross) ? UiLayout::PreferredSize(*c) : c->CurrentSize();
        // An axis the group does not control keeps the child's current size, whatever it prefers.
        if (!Controls(main)) s[main] = c->CurrentSize()[main];
        if (!Controls(cross)) s[cross] = c->CurrentSize()[cross];
        if (Controls(cross) && Expands(cross)) s[cross] = inner[cross];
        sizes_.push_back(s);
        used += s[main];
    }
    const float spare = inner[main] - used;
    const float n = static_cast<float>(kids.size());
    // Spare space goes into the children's sizes when the group controls them, else into their slots.
    float slotExtra = 0.f, sizeExtra = 0.f;
    // Three children of 100 with spacing 20 use 340 of an inner 400, so the spare 60 gives each
    // child or slot 20 more. Negative spare shrinks nothing, and the children run past the end.
    if (Expands(main) && spare > 0) (Controls(main) ? sizeExtra : slotExtra) = spare / n;
    const Vector2 align = AnchorFraction(childAlignment);
    float pos = (spare > 0 && !Expands(main)) ? spare * align[main] : 0.f;
    const Vector2 start{padding.left, padding.top};
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = sizes_[i];
        s[main] += sizeExtra;
        Vector2 offset = start;
        offset[main] += pos + slotExtra * align[main];
        // A child larger than the inner cross size gets a negative remainder here and overhangs
        // according to the alignment.
        offset[cross] += (inner[cross] - s[cross]) * align[cross];
        PlaceChild(*kids[i], offset, s);
        pos += s[main] + slotExtra + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Reflect(Reflector& r) {
    LayoutGroup::Reflect(r);
    r.Field("spacing", spacing);
    r.Field("childControlWidth", childControlWidth);
    r.Field("childControlHeight", childControlHeight);
    r.Field("childForceExpandWidth", childForceExpandWidth);
    r.Field("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace engine

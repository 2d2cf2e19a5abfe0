/*
 * Sets sizeDelta so that the object ends up as large as its content prefers, on the axes set to
 * PreferredSize.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Reflector.h"
#include "platform/ui/LayoutSizeSource.h"
#include "platform/ui/RectTransform.h"

namespace engine {

NLOHMANN_JSON_SERIALIZE_ENUM(ContentSizeFitter::FitMode,
                             {{ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
                              {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"}})

void ContentSizeFitter::Fit(RectTransform& self, const Vector2& parentSize) const {
    // A negative size means no wish, so an axis without a size source keeps its sizeDelta.
    Vector2 preferred{-1.f, -1.f};
    // The first enabled source in component order decides; later ones are not asked.
    for (const auto& c : gameObject()->components())
        if (auto* src = dynamic_cast<LayoutSizeSource*>(c.get()); src && c->enabled()) {
            preferred = src->PreferredLayoutSize(self);
            break;
        }
    // sizeDelta is added to the span between the anchors. Anchors 0 to 1 in a 300 wide parent with
    // a preferred width of 200 give -100.
    const Vector2 anchorSpan = (self.anchorMax - self.anchorMin) * parentSize;
    if (horizontalFit == FitMode::PreferredSize && preferred.x >= 0)
        self.sizeDelta.x = preferred.x - anchorSpan.x;
    if (verticalFit == FitMode::PreferredSize && preferred.y >= 0)
        self.sizeDelta.y = preferred.y - anchorSpan.y;
}

void ContentSizeFitter::Reflect(Reflector& r) {
    r.Field("horizontalFit", horizontalFit);
    r.Field("verticalFit", verticalFit);
}

}  // namespace engine

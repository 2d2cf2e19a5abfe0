#pragma once
// Resizes its object to the preferred size of its content (a layout group or a
// text) along the axes that ask for it; used for scroll contents that grow.
#include "platform/core/Component.h"

namespace engine {

class RectTransform;

class ContentSizeFitter final : public Component {
    PM_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sets the object's size before it is placed in `parentSize`.
    void Fit(RectTransform& self, const Vector2& parentSize) const;

    void Reflect(Reflector& r) override;
};

}  // namespace engine

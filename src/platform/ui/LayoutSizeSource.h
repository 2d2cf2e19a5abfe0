#pragma once
// A component that knows how big it would like to be (text, layout groups), so
// layout groups and size fitters can size its object.
#include "platform/core/MathTypes.h"

namespace engine {

class RectTransform;

class LayoutSizeSource {
public:
    virtual ~LayoutSizeSource() = default;
    // Preferred size in canvas units; a negative axis means "no opinion".
    virtual Vector2 PreferredLayoutSize(RectTransform& self) = 0;
};

}  // namespace engine

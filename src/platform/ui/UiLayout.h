#pragma once
// The layout pass over a UI tree: size fitters, layout groups and anchors,
// from the root down. Layout groups place their children before the children
// place theirs.
#include "platform/core/MathTypes.h"

namespace engine {

class RectTransform;

class UiLayout {
public:
    // Lays out everything below `parent`, whose own rectangle is already current.
    static void LayoutChildren(RectTransform& parent);
    // The size an object asks of its layout group: a LayoutElement's preference,
    // else what its content needs (text, a nested group), else its current size.
    static Vector2 PreferredSize(RectTransform& rt);
    // Whether a layout group should take this child into account.
    static bool TakesPartInLayout(RectTransform& rt);
};

}  // namespace engine

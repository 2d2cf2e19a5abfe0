#pragma once
// Places children in one row or one column with spacing; optionally sizes them
// (child control) and spreads them over the spare space (force expand).
#include "platform/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void Arrange(RectTransform& self) override;
    Vector2 PreferredLayoutSize(RectTransform& self) override;
    void Reflect(Reflector& r) override;

protected:
    // 0 lays children out along x (a row), 1 along y (a column).
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

private:
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

    int axis_;
    std::vector<Vector2> sizes_;
};

}  // namespace engine

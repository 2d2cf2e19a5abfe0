#pragma once
// Children in a grid of equal cells, filled row by row (or column by column)
// from the top-left corner; the column or row count is flexible or fixed.
#include "platform/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
    PM_COMPONENT(GridLayoutGroup)
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{0.f, 0.f};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange(RectTransform& self) override;
    Vector2 PreferredLayoutSize(RectTransform& self) override;
    void Reflect(Reflector& r) override;

    // Columns and rows for `count` children in an inner width of `innerWidth`.
    void GridShape(int count, float innerWidth, float innerHeight, int& columns, int& rows) const;
};

}  // namespace engine

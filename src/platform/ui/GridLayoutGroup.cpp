/*
 * Places children in equal cells, row by row or column by column. GridShape turns the child count
 * and the space inside the padding into columns and rows. PreferredLayoutSize and Arrange both use
 * it, so the size asked for and the placement follow the same rule. Both collect the children
 * afresh on each call.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflector.h"
#include "platform/ui/RectTransform.h"

namespace engine {

NLOHMANN_JSON_SERIALIZE_ENUM(GridLayoutGroup::Axis, {{GridLayoutGroup::Axis::Horizontal, "Horizontal"},
                                                     {GridLayoutGroup::Axis::Vertical, "Vertical"}})
NLOHMANN_JSON_SERIALIZE_ENUM(GridLayoutGroup::Constraint,
                             {{GridLayoutGroup::Constraint::Flexible, "Flexible"},
                              {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                              {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"}})

namespace {
// Counts the cells that fit, at least one. The last cell needs no gap after it, hence space + gap:
// 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding from
// losing a cell that fits exactly.
int FitCount(float space, float cell, float gap) {
    // Guards the division below against a zero or negative step.
    if (cell + gap <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
// Rounds up, so 7 children in 3 columns need 3 rows. Expects b above zero.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}
}  // namespace

void GridLayoutGroup::GridShape(int count, float innerWidth, float innerHeight, int& columns,
                                int& rows) const {
    // Both counts are raised to at least 1, so columns and rows are never zero and Arrange can
    // divide by them.
    const int n = std::max(count, 1);
    const int fixed = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            // The fixed count holds even with fewer children: 2 children with a count of 4 still
            // make a grid 4 columns wide, and it is aligned as such.
            columns = fixed;
            rows = CeilDiv(n, columns);
            break;
        case Constraint::FixedRowCount:
            rows = fixed;
            columns = CeilDiv(n, rows);
            break;
        case Constraint::Flexible:
            if (startAxis == Axis::Horizontal) {
                // Capped at the child count, so a single short row is measured and aligned by the
                // cells it really has.
                columns = std::min(n, FitCount(innerWidth, cellSize.x, spacing.x));
                rows = CeilDiv(n, columns);
            } else {
                rows = std::min(n, FitCount(innerHeight, cellSize.y, spacing.y));
                columns = CeilDiv(n, rows);
            }
            break;
    }
}

Vector2 GridLayoutGroup::PreferredLayoutSize(RectTransform& self) {
    const int n = static_cast<int>(CollectChildren(self).size());
    const Rect& r = self.rect();
    int cols = 1, rows = 1;
    // In Flexible mode the shape follows the current rectangle, so the preferred height of a
    // horizontal grid depends on the width it has now.
    GridShape(n, r.width - padding.horizontal(), r.height - padding.vertical(), cols, rows);
    // GridShape treats no children as one; the reset leaves just the padding as the preferred
    // size.
    if (n == 0) cols = rows = 0;
    const float w =
        static_cast<float>(cols) * cellSize.x + static_cast<float>(std::max(cols - 1, 0)) * spacing.x;
    const float h =
        static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
    return {w + padding.horizontal(), h + padding.vertical()};
}

void GridLayoutGroup::Arrange(RectTransform& self) {
    const auto& kids = CollectChildren(self);
    if (kids.empty()) return;
    const Rect& r = self.rect();
    const Vector2 inner{r.width - padding.horizontal(), r.height - padding.vertical()};
    int cols = 1, rows = 1;
    GridShape(static_cast<int>(kids.size()), inner.x, inner.y, cols, rows);
    const Vector2 block{static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x,
                        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const Vector2 align = AnchorFraction(childAlignment);
    // The free space is shared out by the alignment fraction: 400 inside, a block of 320 and a
    // fraction of 0.5 start it 40 past the padding. A block larger than the space gives a negative
    // share and sticks out.
    const Vector2 start{padding.left + (inner.x - block.x) * align.x,
                        padding.top + (inner.y - block.y) * align.y};
    for (size_t i = 0; i < kids.size(); ++i) {
        const int idx = static_cast<int>(i);
        // With 3 columns, index 4 filled horizontally lands in column 1, row 1. Filled vertically
        // with 2 rows, it lands in column 2, row 0.
        const int col = startAxis == Axis::Horizontal ? idx % cols : idx / rows;
        const int row = startAxis == Axis::Horizontal ? idx / cols : idx % rows;
        const Vector2 offset = start + Vector2(static_cast<float>(col) * (cellSize.x + spacing.x),
                                               static_cast<float>(row) * (cellSize.y + spacing.y));
        PlaceChild(*kids[i], offset, cellSize);
    }
}

void GridLayoutGroup::Reflect(Reflector& r) {
    LayoutGroup::Reflect(r);
    r.Field("cellSize", cellSize);
    r.Field("spacing", spacing);
    r.Field("startAxis", startAxis);
    r.Field("constraint", constraint);
    r.Field("constraintCount", constraintCount);
}

}  // namespace engine

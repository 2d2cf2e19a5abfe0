/*
 * Checks where layout puts rectangles, by building a small widget tree, running ui_->Layout() and
 * comparing each WorldRect with numbers worked out by hand. World rects are in screen pixels with
 * y growing upward, so a row further down a list has a smaller y. Changes to the screen size or to
 * group settings are followed by another Layout call before rectangles are read. The first tests
 * cover plain anchors and moves made outside layout, the later ones the vertical, horizontal and
 * grid groups.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {
// The 0.01 pixel tolerance absorbs float rounding from scaling and centring. EXPECT rather than
// ASSERT lets all four numbers be reported at once, tagged with `what`.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}
}  // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchorsFollowTheScreenAtTwoSizes) {
    // With match at 1 the scale comes from height alone, so 720x960 still has scale 1 and only
    // gains 180 units of width.
    Canvas* canvas = MakeCanvas("Canvas", 0, {540, 960}, 1.f);  // match height: width varies
    // Once the anchors are spread to the parent's corners, sizeDelta is added to the parent's
    // size: 540 - 40 = 500 wide and 960 - 40 = 920 high, centred, which leaves 20 on each side.
    auto* panel = MakeRect(canvas->transform(), "Panel", {-40, -40});
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    auto* corner = MakeRect(canvas->transform(), "Corner", {100, 50}, {-10, -10}, {1, 1});
    // With the pivot at its own top right corner, the anchored position places that corner: 540 -
    // 10 = 530 is the right edge, and 530 - 100 = 430 the left.
    corner->pivot = {1, 1};
    // Anchored to the middle of the panel, not of the screen: 270 - 40 = 230 across, and 480 + 100
    // - 40 = 540 up.
    auto* centred = MakeRect(panel->transform(), "Centred", {80, 80}, {0, 100});

    ui_->Layout();
    ExpectRect(panel->WorldRect(), 20, 20, 500, 920, "panel 540x960");
    ExpectRect(corner->WorldRect(), 430, 900, 100, 50, "corner 540x960");
    ExpectRect(centred->WorldRect(), 230, 540, 80, 80, "centred 540x960");

    Screen::SetSize(720, 960);
    ui_->Layout();
    ExpectRect(panel->WorldRect(), 20, 20, 680, 920, "panel 720x960");
    ExpectRect(corner->WorldRect(), 610, 900, 100, 50, "corner 720x960");
    ExpectRect(centred->WorldRect(), 320, 540, 80, 80, "centred 720x960");
    // Layout moves the object but must leave the authored offset from the anchor untouched.
    EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));

    // Twice the reference size: everything doubles in pixels, canvas units stay.
    Screen::SetSize(1080, 1920);
    ui_->Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
    // The corner sits 10 units, now 20 pixels, from the edges: 1080 - 20 - 200 = 860 and 1920 - 20
    // - 100 = 1800.
    ExpectRect(corner->WorldRect(), 860, 1800, 200, 100, "corner 1080x1920");
}

TEST_F(LayoutTest, LocalMovesSurviveLayoutAndKeepTheAnchoredOffset) {
    Canvas* canvas = MakeCanvas("Canvas", 0, {540, 960}, 1.f);
    auto* box = MakeRect(canvas->transform(), "Box", {10, 10}, {5, 5}, {0, 0});
    ui_->Layout();
    EXPECT_EQ(box->anchoredPosition(), Vector2(5, 5));
    // A tween or shaker moves the transform directly; layout must not undo it.
    box->transform()->setLocalPosition(box->transform()->localPosition() + Vector3(7, 0, 0));
    // The new screen size makes layout place the box again, so a move that was not folded into the
    // anchored offset would be lost here.
    Screen::SetSize(720, 960);
    ui_->Layout();
    // The 7 units moved are added to the offset, 5 + 7 = 12. The box is 10 wide around its middle,
    // so its left edge is at 12 - 5 = 7.
    EXPECT_EQ(box->anchoredPosition(), Vector2(12, 5));
    ExpectRect(box->WorldRect(), 7, 0, 10, 10, "moved box");
}

TEST_F(LayoutTest, ObjectPlacedAtAWorldPointKeepsItOnItsFirstLayout) {
    Canvas* canvas = MakeCanvas();
    auto* panel = MakeRect(canvas->transform(), "Panel", {200, 200}, {0, 0}, {1, 1});
    ui_->Layout();
    // Built without MakeRect, because setting an anchored position would decide the place before
    // the world position could.
    auto* icon = GameObject::Create("Icon", panel->transform());
    auto* rt = icon->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    // Set before the icon has ever been laid out, so the first layout has to derive the anchored
    // offset from this point instead of pulling the icon to its anchor.
    icon->transform()->setPosition({123, 456, 0});
    ui_->Layout();
    EXPECT_EQ(icon->transform()->position(), Vector3(123, 456, 0));
}

TEST_F(LayoutTest, VerticalGroupStacksAndStretchesChildrenAtTwoWidths) {
    Canvas* canvas = MakeCanvas("Canvas", 0, {540, 960}, 1.f);
    auto* list = MakeRect(canvas->transform(), "List", {0, 0});
    list->anchorMin = {0, 0};
    list->anchorMax = {1, 1};
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected rows show: x starts at 10, the width
    // loses 10 + 20, and the first row hangs 30 below the top.
    group->padding = {10, 20, 30, 0};
    group->spacing = 5;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(MakeRect(list->transform(), "Row" + std::to_string(i), {50, 40}));
    // Row 2 therefore takes the second slot, at 960 - 30 - 40 - 5 - 40 = 845. A hidden row that
    // kept its slot would push it 45 lower.
    rows[1]->gameObject()->SetActive(false);  // inactive children take no slot

    // The same tree is laid out twice, so the second pass also shows that stretched widths follow
    // the screen, from 510 to 690, while row heights stay at 40.
    for (float width : {540.f, 720.f}) {
        Screen::SetSize(static_cast<int>(width), 960);
        ui_->Layout();
        ExpectRect(rows[0]->WorldRect(), 10, 960 - 30 - 40, width - 30, 40, "first row");
        ExpectRect(rows[2]->WorldRect(), 10, 960 - 30 - 40 - 5 - 40, width - 30, 40, "next active row");
    }
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareWidthAndAlignsVertically) {
    Canvas* canvas = MakeCanvas();
    auto* bar = MakeRect(canvas->transform(), "Bar", {320, 100}, {0, 0});
    auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    group->childAlignment = TextAnchor::MiddleCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(MakeRect(bar->transform(), "Cell", {20, 60}));
    ui_->Layout();
    // 320 - 2 x 10 spacing = 300 shared by three: 100 each; 60 high, centred in 100.
    const float left = 270 - 160, bottom = 480 - 50 + 20;
    // Cell width plus spacing gives a step of 110, so the cells start at 110, 220 and 330.
    for (int i = 0; i < 3; ++i) ExpectRect(cells[i]->WorldRect(), left + i * 110.f, bottom, 100, 60, "cell");
}

TEST_F(LayoutTest, GridFitsColumnsToWidthAndHonoursFixedCounts) {
    Canvas* canvas = MakeCanvas("Canvas", 0, {540, 960}, 1.f);
    auto* area = MakeRect(canvas->transform(), "Grid", {0, 0});
    area->anchorMin = {0, 0};
    area->anchorMax = {1, 1};
    auto* grid = area->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 20};
    std::vector<RectTransform*> items;
    // The 1x1 size is deliberately unlike cellSize, so a grid that failed to size its children
    // would be caught.
    for (int i = 0; i < 8; ++i) items.push_back(MakeRect(area->transform(), "Item", {1, 1}));

    // Item 6 tells the cases apart, since its column is 6 % columns and its row 6 / columns: 1 and
    // 1 with five columns, 0 and 2 with three.
    struct Case {
        int screenWidth;
        GridLayoutGroup::Constraint constraint;
        int count;
        int expectCol, expectRow;  // of item 6
    };
    const Case cases[] = {
        {540, GridLayoutGroup::Constraint::Flexible, 0, 1, 1},  // 5 columns fit in 540
        {720, GridLayoutGroup::Constraint::Flexible, 0, 0, 1},  // 6 columns fit in 720
        {720, GridLayoutGroup::Constraint::FixedColumnCount, 3, 0, 2},
        {540, GridLayoutGroup::Constraint::FixedRowCount, 2, 2, 1},  // 4 columns of two rows
    };
    // All cases share one grid, so each sets the screen width, constraint and count before layout.
    // Flexible fits n columns when 110n - 10 is within the width: five need exactly 540, six need
    // 650, and seven would need 760.
    for (const Case& c : cases) {
        Screen::SetSize(c.screenWidth, 960);
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        ui_->Layout();
        ExpectRect(items[6]->WorldRect(), c.expectCol * 110.f, 960.f - 80 - c.expectRow * 100.f, 100, 80,
                   "item 6");
    }
}

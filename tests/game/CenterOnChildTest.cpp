/*
 * Table-driven checks of static CenterOnChild_UGUI functions, run without a scene. ListPositions
 * and GridPositions give one rest position per child, NearestIndex picks among such positions for
 * where a drag ended, and ChildScale turns a child's distance from the middle into a scale factor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/CenterOnChild_UGUI.h"

namespace {

TEST(CenterOnChildTest, RestPositionsCentreEachChild) {
    struct Case {
        const char* what;
        ScrollDir_UGUI dir;
        std::vector<float> sizes;
        // lead is padding before the first child and shifts the whole row: 960 / 2 - 150 / 2 - 24
        // = 381, then 381 - (12 + 75 + 75) = 219.
        float spacing, view, lead;
        std::vector<float> expected;
    };
    const std::vector<Case> cases = {
        // W / 2 - w0 / 2, then one step of spacing plus two half widths per child.
        {"row of equal cells", ScrollDir_UGUI::Horizontal, {100, 100, 100}, 10, 500, 0, {200, 90, -20}},
        {"row of mixed widths", ScrollDir_UGUI::Horizontal, {100, 200, 50}, 0, 400, 0, {150, 0, -125}},
        {"row with padding", ScrollDir_UGUI::Horizontal, {150, 150}, 12, 960, 24, {381, 219}},
        // h0 / 2 - V / 2, growing downwards through the column.
        {"column", ScrollDir_UGUI::Vertical, {100, 60}, 20, 300, 0, {-100, 0}},
        {"column with padding", ScrollDir_UGUI::Vertical, {100}, 0, 300, 10, {-90}},
        {"empty row", ScrollDir_UGUI::Horizontal, {}, 10, 500, 0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got =
            CenterOnChild_UGUI::ListPositions(c.dir, c.sizes, c.spacing, c.view, c.lead);
        // A length mismatch ends the test here, so the loop below cannot read past the end of
        // expected.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], c.expected[i]) << c.what << " child " << i;
    }
}

TEST(CenterOnChildTest, GridStepsByCellAndSpacing) {
    EXPECT_EQ(CenterOnChild_UGUI::GridPositions(ScrollDir_UGUI::Horizontal, 3, 100, 20, 600, 0),
              (std::vector<float>{250, 130, 10}));
    // A column counts upwards: 80 / 2 - 400 / 2 = -160, then one step of 80 + 10 gives -70.
    EXPECT_EQ(CenterOnChild_UGUI::GridPositions(ScrollDir_UGUI::Vertical, 2, 80, 10, 400, 0),
              (std::vector<float>{-160, -70}));
}

TEST(CenterOnChildTest, DragEndPicksTheNearestRestPositionFirstOnTies) {
    const std::vector<float> row = {381, 219, 57, -105};
    struct Case {
        float current;
        int index;
    };
    // 300 and 138 lie exactly halfway between two rest positions, and the lower index wins; 299 is
    // already nearer to 219.
    for (const Case& c :
         {Case{381, 0}, Case{500, 0}, Case{300, 0}, Case{299, 1}, Case{138, 1}, Case{100, 2}, Case{-1000, 3}})
        EXPECT_EQ(CenterOnChild_UGUI::NearestIndex(row, c.current), c.index) << "at " << c.current;
    EXPECT_EQ(CenterOnChild_UGUI::NearestIndex({}, 0), -1);
}

TEST(CenterOnChildTest, ChildGrowsTowardsTheMiddle) {
    struct Case {
        float distance, size, maxScale, scale;
    };
    // The scale falls linearly from maxScale at the middle to 1 at one child size away: 3 - 2 * 75
    // / 150 = 2. A size of 0 gives 1 rather than a division by zero.
    for (const Case& c : {Case{0, 150, 3, 3}, Case{75, 150, 3, 2}, Case{-75, 150, 3, 2}, Case{150, 150, 3, 1},
                          Case{400, 150, 3, 1}, Case{0, 150, 1.15f, 1.15f}, Case{10, 0, 3, 1}})
        EXPECT_FLOAT_EQ(CenterOnChild_UGUI::ChildScale(c.distance, c.size, c.maxScale), c.scale)
            << c.distance << " of " << c.size;
}

}  // namespace

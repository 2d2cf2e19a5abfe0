/*
 * Checks how a scrolling row or column brings one of its children to the middle of the view. The
 * first group of tests calls static functions of CenterOnChild_UGUI with plain numbers: rest
 * positions for lists and grids, the choice of the nearest one, and the scale of a child near the
 * middle. The second group builds a small live row and drives it through centring, the start of a
 * drag and its end. There the rest positions come from the layout, the drag end picks one, the
 * content moves to it and the callback reports the index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/EngineFixture.h"
#include "ui/widgets/CenterOnChild_UGUI.h"

namespace {

// The two directions have opposite signs. A row starts positive, loses the lead and falls with
// each child, while a column starts negative, gains the lead and rises. In the padded row, 960 / 2
// - 150 / 2 - 24 gives 381, and one step of 12 + 75 + 75 leads to 219.
TEST(CenterOnChildTest, RestPositionsCentreEachChild) {
    struct Case {
        const char* what;
        ScrollDir_UGUI dir;
        std::vector<float> sizes;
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
        // The sizes must agree before the loop, since it indexes both lists by the length of got.
        // The empty row ends here with nothing to compare.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], c.expected[i]) << c.what << " child " << i;
    }
}

// Grid cells share one size, so the step is constant: 600 / 2 - 100 / 2 = 250, then 100 + 20 less
// per column. The vertical case starts at 80 / 2 - 400 / 2 = -160 and gains 80 + 10 per row.
TEST(CenterOnChildTest, GridStepsByCellAndSpacing) {
    EXPECT_EQ(CenterOnChild_UGUI::GridPositions(ScrollDir_UGUI::Horizontal, 3, 100, 20, 600, 0),
              (std::vector<float>{250, 130, 10}));
    EXPECT_EQ(CenterOnChild_UGUI::GridPositions(ScrollDir_UGUI::Vertical, 2, 80, 10, 400, 0),
              (std::vector<float>{-160, -70}));
}

// At 300 the distance to both 381 and 219 is 81, and the lower index wins; at 299 it is 82 against
// 80, so the choice moves on. Positions beyond either end, such as 500 and -1000, give the first
// or last child, and an empty list gives -1.
TEST(CenterOnChildTest, DragEndPicksTheNearestRestPositionFirstOnTies) {
    const std::vector<float> row = {381, 219, 57, -105};
    struct Case {
        float current;
        int index;
    };
    for (const Case& c :
         {Case{381, 0}, Case{500, 0}, Case{300, 0}, Case{299, 1}, Case{138, 1}, Case{100, 2}, Case{-1000, 3}})
        EXPECT_EQ(CenterOnChild_UGUI::NearestIndex(row, c.current), c.index) << "at " << c.current;
    EXPECT_EQ(CenterOnChild_UGUI::NearestIndex({}, 0), -1);
}

// The scale falls in a straight line from maxScale at the middle to 1 at one child size away, on
// both sides alike: 75 of 150 is halfway, so 3 becomes 2. Farther out it stays at 1, and a size of
// zero also yields 1.
TEST(CenterOnChildTest, ChildGrowsTowardsTheMiddle) {
    struct Case {
        float distance, size, maxScale, scale;
    };
    for (const Case& c : {Case{0, 150, 3, 3}, Case{75, 150, 3, 2}, Case{-75, 150, 3, 2}, Case{150, 150, 3, 1},
                          Case{400, 150, 3, 1}, Case{0, 150, 1.15f, 1.15f}, Case{10, 0, 3, 1}})
        EXPECT_FLOAT_EQ(CenterOnChild_UGUI::ChildScale(c.distance, c.size, c.maxScale), c.scale)
            << c.distance << " of " << c.size;
}

}  // namespace

namespace {

using namespace engine;

class CarouselTest : public EngineFixture {
protected:
    // A 500-wide view over a row of three 100-wide children, 10 apart.
    void Build(bool withLayout) {
        // The row stays inactive until the end of Build, so that activation finds the children,
        // the content reference and the carousel's options already in place.
        root = GameObject::Create("Row");
        root->SetActive(false);
        auto* view = root->AddComponent<RectTransform>();
        view->sizeDelta = {500, 100};
        GameObject* contentGo = GameObject::Create("Content", root->transform());
        content = contentGo->AddComponent<RectTransform>();
        // Anchor and pivot on the left edge make the content's x the offset of its left edge from
        // the view's. At x = 200 the first child spans 200 to 300, centred on 250 in the 500-wide
        // view.
        content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
        if (withLayout) contentGo->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
        for (int i = 0; i < 3; ++i) {
            auto* child = GameObject::Create("Child" + std::to_string(i), contentGo->transform())
                              ->AddComponent<RectTransform>();
            child->sizeDelta = {100, 100};
        }
        auto* scroll = root->AddComponent<ScrollRect>();
        scroll->content = Ref<RectTransform>(content);
        carousel = root->AddComponent<CenterOnChild_UGUI>();
        carousel->CenterAvatarOnEnable = false;
        carousel->ActionOnEndDrag = [this](int i) { centred.push_back(i); };
        root->SetActive(true);
    }
    GameObject* root = nullptr;
    RectTransform* content = nullptr;
    CenterOnChild_UGUI* carousel = nullptr;
    std::vector<int> centred;
};

// The rest positions here are 200, 90 and -20. From 120 they lie 80, 30 and 140 away, so the drag
// end settles on index 1. The callback also fires for SetCenterChild, hence the recorded 2 before
// the 1. No frames run in between, so both moves must take effect within the call.
TEST_F(CarouselTest, CentringMovesTheRowAndADragEndSnapsToTheNearestChild) {
    Build(true);
    EXPECT_EQ(root->GetComponent<ScrollRect>()->movementType, ScrollRect::MovementType::Unrestricted);
    carousel->SetCenterChild(2);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -20.f);
    EXPECT_EQ(carousel->CurCenterChildItem()->name(), "Child2");
    PointerEventData e;
    carousel->OnBeginDrag(e);
    EXPECT_EQ(carousel->_curCenterChildIndex, -1);
    EXPECT_EQ(carousel->CurCenterChildItem(), nullptr);
    content->setAnchoredPosition({120, 0});  // the finger left the row nearer the second child
    carousel->OnEndDrag(e);
    EXPECT_EQ(carousel->_curCenterChildIndex, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 90.f);
    EXPECT_EQ(centred, (std::vector<int>{2, 1}));
}

// The spacing comes from the layout group, so without one no rest positions are built, and a
// request to centre a child must leave the content alone and report nothing.
TEST_F(CarouselTest, WithoutALayoutGroupNothingMoves) {
    Build(false);
    carousel->SetCenterChild(1);
    EXPECT_TRUE(carousel->_childrenPos.empty());
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.f);
    EXPECT_TRUE(centred.empty());
}

}  // namespace

/*
 * Checks how DrawnCheck decides that a player can see a UI object, and the reason it gives when
 * they cannot. The fixture builds one small screen, each test changes it, and the check is asked
 * again about the same object. Every question goes through Check, which lays the canvas out first
 * so that moved or added rects count at their new place.
 */
#include "platform/ui/DrawnCheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"

using namespace engine;

namespace {
// A 540x960 screen: a panel behind a button, a clear touch area under the panel.
class DrawnCheckTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = MakeCanvas();
        // Centred at y 200 and reaching from 0 to 400, it shares a strip with the panel (280 to
        // 680), but its own centre stays uncovered.
        area_ = MakeRect(canvas_->transform(), "Area", {540, 400}, {0, -280});
        area_->gameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0};
        panel_ = MakeRect(canvas_->transform(), "Panel", {400, 400});
        panel_->gameObject()->AddComponent<Image>();
        int clicks = 0;
        button_ = MakeButton(panel_->transform(), "Btn", {200, 100}, {0, 0}, &clicks);
        MakeRect(button_->transform(), "Label", {180, 80})
            ->gameObject()
            ->AddComponent<Image>()
            ->raycastTarget = false;
    }
    DrawnCheck Check(RectTransform* rt) {
        ui_->Layout();
        return DrawnCheck::Of(rt->gameObject());
    }
    RectTransform* Rect(Component* c) { return c->gameObject()->GetComponent<RectTransform>(); }

    Canvas* canvas_ = nullptr;
    RectTransform* area_ = nullptr;
    RectTransform* panel_ = nullptr;
    Button* button_ = nullptr;
};
}  // namespace

TEST_F(DrawnCheckTest, AShownButtonIsDrawnAndPressedAtItsCentre) {
    const DrawnCheck c = Check(Rect(button_));
    EXPECT_TRUE(c.drawn) << c.reason;
    EXPECT_NEAR(c.centre.x, 270.f, 0.5f);
    EXPECT_NEAR(c.centre.y, 480.f, 0.5f);
    EXPECT_FLOAT_EQ(c.shareOnScreen, 1.f);
}

TEST_F(DrawnCheckTest, FadedInactiveOffScreenOrMaskedIsNotDrawn) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* reason;
    };
    // The changes reach the screen through the fixture's members when they run, not when the table
    // is built, so each one acts on the objects the latest SetUp made.
    const Case cases[] = {
        {"inactive parent", [&] { panel_->gameObject()->SetActive(false); }, "not active"},
        {"group faded out", [&] { panel_->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.04f; },
         "faded out (alpha 0.04)"},
        {"groups multiply",
         [&] {
             panel_->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.2f;
             button_->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.2f;
         },
         "faded out (alpha 0.04)"},
        {"own colour and label clear",
         [&] {
             // Both must be clear: the label alone would keep the button drawn, as the next test
             // shows.
             button_->GetComponent<Image>()->color.a = 0;
             button_->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->color.a = 0;
         },
         "faded out (alpha 0.00)"},
        {"mostly off screen",
         [&] {
             // The centre moves to x 570, so the button spans 470 to 670 and 70 of its 200 units
             // lie left of the screen's edge at 540: 35 %.
             Rect(button_)->setAnchoredPosition({300, 0});
         },
         "only 35 % of it on screen"},
        {"outside its mask",
         [&] {
             // The panel now clips at y 680. The button spans 660 to 760, which leaves 20 of its
             // 100 units: 20 %.
             panel_->gameObject()->AddComponent<RectMask2D>();
             Rect(button_)->setAnchoredPosition({0, 230});
         },
         "only 20 % of it on screen"},
        {"covered by a later drawn target",
         [&] {
             // Far smaller than the button, but it sits on the button's centre, and that point
             // decides.
             MakeRect(canvas_->transform(), "Cover", {50, 50})->gameObject()->AddComponent<Image>();
         },
         "covered at its centre by 'Canvas/Cover'"},
    };
    for (const Case& c : cases) {
        c.change();
        const DrawnCheck seen = Check(Rect(button_));
        EXPECT_FALSE(seen.drawn) << c.what;
        EXPECT_EQ(seen.reason, c.reason) << c.what;
        // A fresh screen for the next case.
        TearDown();
        // Also leaves a live fixture behind after the last case, for the TearDown that gtest runs
        // itself.
        SetUp();
    }
}

TEST_F(DrawnCheckTest, ClearOrEarlierTargetsDoNotCoverAndAClearTouchAreaIsSeenByItsGroups) {
    auto* clear = MakeRect(canvas_->transform(), "ClearCover", {50, 50})->gameObject()->AddComponent<Image>();
    clear->color.a = 0;
    EXPECT_TRUE(Check(Rect(button_)).drawn) << "a clear catcher over it hides nothing";
    EXPECT_TRUE(Check(panel_).drawn) << "the button lies on the panel, which is not covered by its own child";
    // The button's own image is clear, its label is not: a player sees the label.
    button_->GetComponent<Image>()->color.a = 0;
    EXPECT_TRUE(Check(Rect(button_)).drawn);
    // A clear touch area with no button is where it lies, unless its groups fade it out.
    EXPECT_TRUE(Check(area_).drawn) << Check(area_).reason;
    area_->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    // The area's own image was clear before too and still passed, so only the group's alpha can
    // give this reason.
    EXPECT_EQ(Check(area_).reason, "faded out (alpha 0.00)");
    auto* group = panel_->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    button_->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_TRUE(Check(Rect(button_)).drawn) << "a group that ignores its parents shows through a faded panel";
}

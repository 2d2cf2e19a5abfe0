#include "platform/ui/ScreenLint.h"

#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {
// A 540x960 screen at a 1080x1920 reference (half scale): a dark panel with a labelled button.
class ScreenLintTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = MakeCanvas("Canvas", 0, {1080, 1920});
        panel_ = MakeRect(canvas_->transform(), "Panel", {900, 1200});
        panel_->gameObject()->AddComponent<Image>()->color = Color{0.17f, 0.16f, 0.2f, 1};
        button_ = AddButton("Btn", {480, 150}, {0, -300});
        label_ = AddText(button_->transform(), "Label", "PLAY", {440, 120});
    }
    Button* AddButton(const std::string& name, Vector2 size, Vector2 pos) {
        Button* b = MakeButton(panel_->transform(), name, size, pos, &clicks_);
        b->GetComponent<Image>()->color = Color{0.96f, 0.71f, 0.26f, 1};
        return b;
    }
    Text* AddText(Transform* parent, const std::string& name, const std::string& s, Vector2 box) {
        auto* t = MakeRect(parent, name, box)->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = 48;
        t->color = Color{0.1f, 0.1f, 0.1f, 1};
        t->raycastTarget = false;
        return t;
    }
    std::vector<std::string> Lint(const ScreenLint::Pixels* pixels = nullptr) {
        ui_->Layout();
        return ScreenLint::Run(pixels);
    }
    static std::string Joined(const std::vector<std::string>& faults) {
        std::string out;
        for (const auto& f : faults) out += f + "\n";
        return out;
    }

    int clicks_ = 0;
    Canvas* canvas_ = nullptr;
    RectTransform* panel_ = nullptr;
    Button* button_ = nullptr;
    Text* label_ = nullptr;
};
}  // namespace

TEST_F(ScreenLintTest, EachRuleNamesItsFault) {
    ASSERT_FALSE(label_->layout().glyphs.empty()) << "DejaVu font is needed (fonts-dejavu-core)";
    ASSERT_TRUE(Lint().empty()) << Joined(Lint());
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* fault;
    };
    const Case cases[] = {
        {"ghost", [&] { button_->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; },
         "ghost: 'Canvas/Panel/Btn' is interactable and takes a tap but is not drawn: faded out (alpha "
         "0.00)"},
        {"text too long", [&] { label_->text = "PLAY THE NEXT LEVEL NOW AND WIN"; },
         "text-fit: 'Canvas/Panel/Btn/Label' \"PLAY THE NEXT LEVEL NOW AND WIN\" needs"},
        {"one word alone on the last line",
         [&] {
             label_->GetComponent<RectTransform>()->sizeDelta = {440, 200};
             label_->text = "HOLD THE GATE STRONGHOLD";
         },
         "widow: 'Canvas/Panel/Btn/Label' \"HOLD THE GATE STRONGHOLD\" leaves one word alone on its last "
         "line"},
        {"off screen",
         [&] {
             button_->GetComponent<RectTransform>()->setAnchoredPosition({400, -300});
         },
         "off-screen: 'Canvas/Panel/Btn' is partly off the screen"},
        {"overlap",
         [&] {
             AddButton("Other", {480, 150}, {100, -320});
         },
         "overlap: 'Canvas/Panel/Btn' and 'Canvas/Panel/Other' overlap at their centres"},
        {"contrast",
         [&] {
             label_->color = Color{0.9f, 0.6f, 0.3f, 1};
         },
         "contrast: 'Canvas/Panel/Btn/Label' \"PLAY\" is 1.3:1 against the images behind it (#F4B542), under "
         "3:1"},
        {"small",
         [&] {
             button_->GetComponent<RectTransform>()->sizeDelta = {480, 100};
         },
         "small: 'Canvas/Panel/Btn' is 480 x 100 px (reference), under 120 on its short side"},
    };
    for (const Case& c : cases) {
        c.change();
        const std::string faults = Joined(Lint());
        EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << ":\n" << faults;
        TearDown();
        SetUp();
    }
}

TEST_F(ScreenLintTest, WhatAMaskOrAScreenWideBandHidesIsNoFault) {
    // A row scrolled in a masked view: the button beyond the view is not a ghost, its text not cut.
    auto* view = MakeRect(panel_->transform(), "View", {600, 200}, {0, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    view->gameObject()->AddComponent<Image>()->color = Color{0.17f, 0.16f, 0.2f, 1};
    int clicks = 0;
    Button* beyond = MakeButton(view->transform(), "Beyond", {200, 160}, {500, 0}, &clicks);
    AddText(beyond->transform(), "Label", "FAR AWAY AND LONG", {150, 60});
    // A band across the whole width that pulses wider than the screen, and a backdrop larger than it.
    MakeRect(canvas_->transform(), "Band", {1200, 200}, {0, 600})
        ->gameObject()
        ->AddComponent<Image>()
        ->raycastTarget = false;
    auto* shade = MakeRect(canvas_->transform(), "Shade", {3000, 4000})->gameObject()->AddComponent<Image>();
    shade->color = Color{0, 0, 0, 0.3f};
    shade->raycastTarget = false;
    // A greyed-out control's label need not stand out (and a last line broken by hand is the
    // writer's); a button shrunk to nothing is not a ghost.
    label_->color = Color{0.9f, 0.6f, 0.3f, 1};
    label_->text = "PLAY THE NEXT\nLEVEL";
    button_->interactable = false;
    Button* hidden = AddButton("Hidden", {200, 200}, {0, 300});
    hidden->transform()->setLocalScale({0, 0, 0});
    // A reward flying in from the edge is on its way, not placed there.
    const auto tweens = TweenSystem::Install(eng());
    auto* flying = MakeRect(canvas_->transform(), "Flying", {90, 90}, {-520, 0});
    flying->gameObject()->AddComponent<Image>()->raycastTarget = false;
    Tweens::Move(flying->transform(), {270, 900, 0}, 1.f);
    EXPECT_TRUE(Lint().empty()) << Joined(Lint());
    tweens->KillAll();
    EXPECT_NE(Joined(Lint()).find("off-screen: 'Canvas/Flying'"), std::string::npos)
        << "placed there, it is a fault";
    eng().RemoveSystem(tweens.get());
}

TEST_F(ScreenLintTest, AWindowOverTheScreenCoversACardScrolledPastTheScreenEdge) {
    // A row's card half in its view, the rest past the view's edge and past the screen's; an
    // advert over the whole screen covers every bit of it a player could see: no overlap.
    auto* view = MakeRect(panel_->transform(), "View", {1000, 200}, {0, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    int clicks = 0;
    MakeButton(view->transform(), "Card", {200, 160}, {480, 0}, &clicks);
    auto* ads = MakeCanvas("Ads", 10, {1080, 1920});
    MakeButton(ads->transform(), "AdScreen", {1080, 1920}, {0, 0}, &clicks);
    EXPECT_TRUE(Lint().empty()) << Joined(Lint());
}

TEST_F(ScreenLintTest, ContrastIsReadFromTheFramesPixelsWhenARendererDraws) {
    // The images say dark text on amber (fine); the frame shows the text over dark grey.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(540) * 960 * 4, 40);
    ScreenLint::Pixels frame{&rgba, 540, 960};
    const std::string faults = Joined(Lint(&frame));
    EXPECT_NE(
        faults.find(
            "contrast: 'Canvas/Panel/Btn/Label' \"PLAY\" is 1.2:1 against the pixels behind it (#282828)"),
        std::string::npos)
        << faults;
    // An outline is what the text is read against, whatever lies behind.
    label_->color = Color::White();
    label_->outlineColor = Color::Black();
    label_->outlineWidth = 2;
    EXPECT_TRUE(Lint(&frame).empty()) << Joined(Lint(&frame));
}

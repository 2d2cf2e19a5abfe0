/*
 * Drives the UI's event system with taps, drags and queued input, and checks which object reacts.
 * Most tests put overlapping targets at the middle of a 540x960 screen, inject pointer actions at
 * screen points and count clicks through the counters given to the buttons. Where the look matters
 * as well, they read the tint, the material or the drawn vertices after a layout or a frame. One
 * test goes through Input instead, to cover the path from queued events to clicks.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;
using Action = EventSystem::PointerAction;

class EventSystemTest : public UiFixture {};

// Under spans x 170 to 370 and Over 270 to 370, so x 320 hits both and x 200 only the lower one.
// The counters run on through the test, so each later expectation builds on the taps before it.
TEST_F(EventSystemTest, ClickGoesToTheTopmostTargetOnly) {
    Canvas* canvas = MakeCanvas();
    int under = 0, over = 0;
    MakeButton(canvas->transform(), "Under", {200, 200}, {0, 0}, &under);
    Button* top = MakeButton(canvas->transform(), "Over", {100, 100}, {50, 0}, &over);
    Tap({320, 480});  // inside both: the later sibling draws on top
    Tap({200, 480});  // only inside the one under
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    // A target that does not take the pointer lets it through.
    top->GetComponent<Image>()->raycastTarget = false;
    Tap({320, 480});
    EXPECT_EQ(under, 2);
    // A non-interactable button still covers what lies under it, and does not click.
    top->GetComponent<Image>()->raycastTarget = true;
    // Unlike a cleared raycastTarget, this keeps the button in the pointer's way: neither counter
    // moves on the next tap.
    top->interactable = false;
    Tap({320, 480});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 2);
}

// Both buttons fill the same square, so only the canvas order can decide. Hiding the high canvas
// then shows that the low button was reachable all along.
TEST_F(EventSystemTest, HigherCanvasOrderWinsOverHierarchyOrder) {
    Canvas* high = MakeCanvas("High", 5);
    Canvas* low = MakeCanvas("Low", 0);  // created later, but ordered below
    int highClicks = 0, lowClicks = 0;
    MakeButton(high->transform(), "A", {100, 100}, {0, 0}, &highClicks);
    MakeButton(low->transform(), "B", {100, 100}, {0, 0}, &lowClicks);
    Tap({270, 480});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    high->gameObject()->SetActive(false);
    Tap({270, 480});
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(EventSystemTest, ReleaseOffTheButtonOrOnAnInactiveOneDoesNotClick) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas->transform(), "B", {100, 100}, {0, 0}, &clicks);
    auto& es = ui_->eventSystem();
    // Down and Up are sent apart, not as a Tap, so that the pressed state between them can be
    // seen.
    es.InjectPointer(Action::Down, {270, 480});
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->GetComponent<Image>()->tint, b->pressedColor);
    es.InjectPointer(Action::Up, {10, 10});
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicks, 0);
    b->gameObject()->SetActive(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ChildWithoutHandlerBubblesToParentButton) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas->transform(), "B", {200, 100}, {0, 0}, &clicks);
    // As large as the button and drawn over it, so the tap lands on the label, which has no click
    // handler of its own.
    auto* label = MakeRect(b->transform(), "Label", {200, 100});
    label->gameObject()->AddComponent<Text>()->text = "OK";
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

// The view spans y 330 to 630 and is 300 high, the content 900, so the list can scroll by 600.
// Position 1 is the top of the list and 0 its end.
TEST_F(EventSystemTest, DraggingAListCancelsTheButtonPressAndScrolls) {
    Canvas* canvas = MakeCanvas();
    auto* view = MakeRect(canvas->transform(), "View", {200, 300});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without this the list could glide on after the release, and the exact positions below would
    // not hold.
    scroll->inertia = false;
    auto* content = MakeRect(view->transform(), "Content", {200, 900}, {0, 0}, {0.5f, 1.f});
    content->pivot = {0.5f, 1.f};
    scroll->content = content;
    int clicks = 0, hidden = 0;
    auto* item = MakeButton(content->transform(), "Item", {200, 100}, {0, -50}, &clicks)
                     ->GetComponent<RectTransform>();
    // Hangs the item from the content's top edge at y 630. With its centre 50 lower it spans 530
    // to 630, so the press at y 600 starts on it.
    item->anchorMin = item->anchorMax = {0.5f, 1.f};
    MakeButton(content->transform(), "Far", {200, 100}, {0, -700}, &hidden);
    ui_->Layout();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-4f);

    // The item below the viewport is clipped: a tap there reaches nothing.
    Tap({270, 480 - 150 - 100});
    EXPECT_EQ(hidden, 0);

    auto& es = ui_->eventSystem();
    es.InjectPointer(Action::Down, {270, 600});
    // From the second step, y 660, the pointer is outside the view, yet the drag goes on. The
    // content must follow the full 300 units, with nothing lost to the steps before the drag is
    // recognised.
    for (int i = 1; i <= 10; ++i) es.InjectPointer(Action::Move, {270, 600.f + i * 30.f});
    es.InjectPointer(Action::Up, {270, 900});
    EXPECT_EQ(clicks, 0) << "the drag belongs to the list";
    EXPECT_NEAR(content->anchoredPosition().y, 300.f, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f - 300.f / 600.f, 1e-4f);

    // Clamped: dragging far past the end stops at the bottom of the content.
    es.InjectPointer(Action::Down, {270, 400});
    // A pull of 1600 where only 300 of the 600 are left to scroll.
    es.InjectPointer(Action::Move, {270, 2000});
    es.InjectPointer(Action::Up, {270, 2000});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
    scroll->setVerticalNormalizedPosition(1.f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 0.01f);
}

TEST_F(EventSystemTest, ClickOnANamedLinkReportsItsName) {
    Canvas* canvas = MakeCanvas();
    auto* rt = MakeRect(canvas->transform(), "Legal", {400, 40}, {0, 0});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    text->text = "<link=UA>Terms</link> and <link=PP>Privacy</link>";
    std::vector<std::string> clicked;
    text->onLinkClicked.AddListener([&](const std::string& n) { clicked.push_back(n); });
    ui_->Layout();
    const auto& glyphs = text->layout().glyphs;
    // Has to stop the test here, since front() and back() on an empty list are undefined.
    ASSERT_FALSE(glyphs.empty()) << "DejaVu font is needed (fonts-dejavu-core)";
    // Glyph rects are in the text's own space. The transform takes a glyph's centre to the point
    // where a tap has to land.
    auto screenOf = [&](const GlyphQuad& g) {
        const Vector3 w = rt->transform()->TransformPoint({g.rect.center().x, g.rect.center().y, 0});
        return Vector2(w.x, w.y);
    };
    Tap(screenOf(glyphs.front()));
    Tap(screenOf(glyphs.back()));
    // Index 6 falls in "and" whether or not the space has a glyph of its own: "a" if it does, "n"
    // if it does not. The tap must add no name to the list.
    Tap(screenOf(glyphs[6]));  // a letter of "and"
    EXPECT_EQ(clicked, (std::vector<std::string>{"UA", "PP"}));
}

TEST_F(EventSystemTest, PrimaryPointerFromInputClicksOncePerPress) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas->transform(), "B", {100, 100}, {0, 0}, &clicks);
    ui_->feedFromInput = true;
    // Keeps the order of a real frame: events are queued, BeginFrame takes them in, and only then
    // does the UI run and read them.
    auto frameWith = [&](std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events) Input::Enqueue(e);
        Input::BeginFrame();
        Frames(1);
    };
    // A press and release within one frame still counts as a tap.
    frameWith({{InputEvent::Type::PointerDown, {270, 480}, 0}, {InputEvent::Type::PointerUp, {270, 480}, 0}});
    EXPECT_EQ(clicks, 1);
    frameWith({{InputEvent::Type::PointerDown, {270, 480}, 0}});
    // A frame without events, while the pointer is still down, must not click.
    frameWith({});
    EXPECT_EQ(clicks, 1) << "held, not yet released";
    frameWith({{InputEvent::Type::PointerUp, {270, 480}, 0}});
    EXPECT_EQ(clicks, 2);
    frameWith({{InputEvent::Type::PointerDown, {20, 20}, 0}, {InputEvent::Type::PointerUp, {20, 20}, 0}});
    EXPECT_EQ(clicks, 2) << "a tap beside the button";
}

TEST_F(EventSystemTest, CanvasGroupFadesLocksOrLetsThePointerThrough) {
    Canvas* canvas = MakeCanvas();
    int under = 0, over = 0;
    MakeButton(canvas->transform(), "Under", {200, 200}, {0, 0}, &under);
    auto* dialog = MakeRect(canvas->transform(), "Dialog", {300, 300});
    auto* group = dialog->gameObject()->AddComponent<CanvasGroup>();
    Button* ok = MakeButton(dialog->transform(), "Ok", {100, 100}, {0, 0}, &over);
    group->alpha = 0.5f;
    ui_->Layout();
    UiDrawList list;
    ui_->Fill(list);
    // The dialog has no image of its own, so the last vertex belongs to its Ok button, drawn last.
    // It carries the group's alpha although the button's own colour was not touched.
    EXPECT_FLOAT_EQ(list.vertices().back().color.a, 0.5f);

    group->interactable = false;
    Tap({270, 480});
    EXPECT_EQ(over, 0) << "a locked group does not click";
    EXPECT_EQ(under, 0) << "but still covers what is behind it";
    EXPECT_FALSE(ok->IsInteractable());

    group->interactable = true;
    group->blocksRaycasts = false;
    Tap({270, 480});
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 1) << "a click-through group lets the pointer reach the button behind";
}

TEST_F(EventSystemTest, AButtonThatCannotBePressedIsDrawnInGreyAndGetsItsOwnLookBack) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton(canvas->transform(), "Buy", {200, 100}, {0, 0}, &clicks);
    auto* image = button->GetComponent<Image>();
    auto own = std::make_shared<Material>();
    image->setMaterial(own);
    image->color = {0.35f, 0.76f, 0.42f, 1.f};  // the buy green
    // The button's look is brought up to date as frames run, so each change of interactable needs
    // a frame before it is checked.
    Frames(1);
    EXPECT_EQ(image->material(), own);
    button->interactable = false;
    Frames(1);
    ASSERT_TRUE(image->material());
    EXPECT_TRUE(image->material()->grayscale) << "disabled reads grey, not a darker green";
    EXPECT_EQ(image->tint, button->disabledColor);
    button->interactable = true;
    Frames(1);
    // The very same material object must return, not a copy or the default one.
    EXPECT_EQ(image->material(), own);
    EXPECT_EQ(image->tint, button->normalColor);
}

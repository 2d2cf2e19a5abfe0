#include "platform/ui/BackKey.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/input/InputSystem.h"

using namespace engine;

namespace {
// A screen with a back button (a battle's pause), and a window over it that has its own.
class BackKeyTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas_ = MakeCanvas();
        under_ = MakeButton(canvas_->transform(), "Pause", {140, 140}, {-180, 380}, &underClicks_);
        under_->backKey = true;
        window_ = MakeRect(canvas_->transform(), "Window", {540, 960});
        window_->gameObject()->AddComponent<Image>();
        top_ = MakeButton(window_->transform(), "Close", {200, 120}, {0, -300}, &topClicks_);
        top_->backKey = true;
        other_ = MakeButton(window_->transform(), "Other", {200, 120}, {0, 0}, &otherClicks_);
    }
    bool Press() {
        ui_->Layout();
        return BackKey::Press(*ui_);
    }

    Canvas* canvas_ = nullptr;
    RectTransform* window_ = nullptr;
    Button *under_ = nullptr, *top_ = nullptr, *other_ = nullptr;
    int underClicks_ = 0, topClicks_ = 0, otherClicks_ = 0;
};
}  // namespace

TEST_F(BackKeyTest, PressesTheTopWindowsBackButtonThenTheOneUnderIt) {
    EXPECT_TRUE(Press());
    EXPECT_EQ(topClicks_, 1);
    EXPECT_EQ(underClicks_, 0);
    window_->gameObject()->SetActive(false);
    EXPECT_TRUE(Press());
    EXPECT_EQ(underClicks_, 1);
    EXPECT_EQ(otherClicks_, 0);
}

// A window whose way out cannot be pressed (no back button, or a greyed one) keeps the key from
// the back button it covers; a screen with no back button at all does nothing.
TEST_F(BackKeyTest, NothingReachesPastAWindowWithoutAPressableBackButton) {
    top_->interactable = false;
    EXPECT_FALSE(Press());
    top_->interactable = true;
    top_->backKey = false;
    EXPECT_FALSE(Press());
    window_->gameObject()->SetActive(false);
    under_->backKey = false;
    EXPECT_FALSE(Press());
    EXPECT_EQ(topClicks_ + underClicks_ + otherClicks_, 0);
}

// The key comes through Input once per frame, like a tap; a held key presses once.
TEST_F(BackKeyTest, TheEscapeKeyPressesItOncePerPress) {
    InputSystem input(eng(), false);
    eng().RemoveSystem(ui_.get());
    eng().AddSystem(ui_.get());  // after the input, as in the program
    ui_->feedFromInput = true;
    input.scripted().KeyDown(KeyCode::Escape);
    Frames(1);
    input.scripted().KeyDown(KeyCode::Escape);  // a key held down repeats
    Frames(2);
    EXPECT_EQ(topClicks_, 1);
    input.scripted().KeyUp(KeyCode::Escape);
    input.scripted().KeyDown(KeyCode::R);
    Frames(2);
    EXPECT_EQ(topClicks_, 1);
    input.scripted().KeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(topClicks_, 2);
    Input::Reset();
}

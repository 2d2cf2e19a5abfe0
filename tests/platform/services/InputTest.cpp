/*
 * Drives Input with scripted pointer, touch and key events and checks how many frames each state
 * lasts. Each step scripts its events, runs a frame so that the input system takes them in, and
 * then reads Input's static state. Edges such as a press or release show for one frame, while held
 * states last until the release.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/EngineFixture.h"

using namespace engine;

class InputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // With false the events come from scripted(); the SDL tests pass true to read SDL's queue
        // instead.
        input_ = std::make_unique<InputSystem>(eng(), false);
    }
    void TearDown() override {
        // The input system goes first, while the engine it was built on still stands. Input is
        // static, so it is reset to keep a held button or touch out of the next test.
        input_.reset();
        Input::Reset();
        EngineFixture::TearDown();
    }
    ScriptedInput& script() { return input_->scripted(); }
    std::unique_ptr<InputSystem> input_;
};

TEST_F(InputTest, PointerDownHeldAndUpEachLastTheirFrame) {
    script().PointerDown({100, 200});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    script().PointerMove({110, 190});
    Frames(1);
    // From (100, 200) to (110, 190) the delta is (10, -10).
    EXPECT_EQ(Input::mouseDelta(), Vector2(10, -10));
    script().PointerUp({110, 190});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // A tap inside one frame reports both edges and ends released.
    script().PointerDown({5, 5});
    script().PointerUp({5, 5});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(3));  // out of range is simply false
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    script().TouchDown(7, {10, 10});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The finger id is not the index: finger 7 is the first touch in the list, so it is read at 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    script().TouchMove(7, {15, 30});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 20));
    script().TouchUp(7, {15, 30});
    Frames(1);
    // A lifted finger stays in the list for one more frame, so that its Ended phase can be seen,
    // and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Input::setMultiTouchEnabled(false);
    script().TouchDown(1, {10, 10});
    script().TouchDown(2, {50, 50});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    script().TouchMove(2, {60, 60});  // the ignored finger stays ignored
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::setMultiTouchEnabled(true);
    script().TouchDown(3, {90, 90});
    Frames(1);
    // Finger 1 is still down and finger 3 joins it. Finger 2 was never lifted either, but a touch
    // ignored at its start is not picked up later, or the count would be 3.
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTest, BackAndScreenshotKeysReportTheirEdges) {
    script().KeyDown(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::F12));
    script().KeyDown(KeyCode::Escape);  // a repeated press while held is not a new press
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    script().KeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

/*
 * Feeds SDL events to the input system and checks what they turn into: buttons, touches, keys, a
 * screen size and a quit request. Push queues an event and Frames runs the engine so that the
 * backend takes it in. SDL's video subsystem is started before the input system is built and
 * stopped after it is destroyed.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "support/EngineFixture.h"

using namespace engine;

// SDL events, pushed into SDL's own queue, arrive in Input with the y axis flipped
// to the bottom-left origin; window events reach Screen and the engine.
class SdlInputBackendTest : public EngineFixture {
protected:
    void SetUp() override {
        // Must come before SDL starts, which reads the variable then. The final 0 keeps a driver
        // that is already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        EngineFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The expected positions below are worked out from this size.
        Screen::SetSize(540, 960);
        input_ = std::make_unique<InputSystem>(eng(), true);
    }
    void TearDown() override {
        input_.reset();
        Input::Reset();
        // Screen is static and a test may have resized it.
        Screen::SetSize(540, 960);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EngineFixture::TearDown();
    }
    // SDL_PushEvent copies the event, so a local one will do. It returns 1 when queued, 0 when
    // filtered out and a negative number on error.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    std::unique_ptr<InputSystem> input_;
};

TEST_F(SdlInputBackendTest, MouseFingersAndKeysBecomeInput) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 0;  // the top row
    Push(down);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    Push(key);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Row 0 from the top becomes 960 - 1 - 0 = 959 from the bottom.
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 959));
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger positions are fractions of the window: 0.5 * 540 = 270 across and (1 - 0.25) * 960 =
    // 720 up.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 720));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));  // the phone's back button
}

TEST_F(SdlInputBackendTest, ResizeAndCloseReachScreenAndEngine) {
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 720;
    resize.window.data2 = 1280;
    Push(resize);
    Frames(1);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frames(1);
    EXPECT_TRUE(eng().quitRequested());
}

#pragma once
// The phone's back button (Escape on a keyboard) presses the back button of the window on top: the
// topmost drawn, interactable button marked `backKey`. A screen without one (the main menu) does
// nothing, and a back button that a window above covers is left alone, so the key never reaches
// past the window a player sees.
namespace engine {

class Button;
class UiSystem;

class BackKey {
public:
    // The button the back key presses now, as of the last layout; none when no window has one.
    static Button* Target(const UiSystem& ui);
    // Clicks that button; false when there is none.
    static bool Press(const UiSystem& ui);
};

}  // namespace engine

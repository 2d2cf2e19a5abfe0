#pragma once
// The input state of the current frame, read by game code. Backends (SDL
// events, scripted events of the automation driver) queue raw events; the
// input system applies them once at the start of each frame, so every reader
// in a frame sees the same state.
//
// Screen positions are pixels with the origin at the BOTTOM-LEFT corner and +y
// up: (0, 0) is the bottom-left pixel, (Screen::width() - 1, Screen::height() - 1)
// the top-right one. The UI draw list uses the same convention.
#include <array>
#include <functional>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace engine {

class Input {
public:
    static constexpr int kMouseButtons = 3;

    // Primary pointer (the mouse; a finger on a touch screen also moves it).
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    static bool GetMouseButton(int button);      // held now
    static Vector2 mousePosition() { return mousePosition_; }
    static Vector2 mouseDelta() { return mouseDelta_; }

    // Touches of this frame; with multi-touch off only the first finger is tracked.
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static Touch GetTouch(int index);
    static bool multiTouchEnabled() { return multiTouchEnabled_; }
    static void setMultiTouchEnabled(bool on);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Backends call this; the event takes effect at the next BeginFrame.
    static void Enqueue(const InputEvent& event);
    // Applies the queued events: called by the input system at the start of a frame.
    static void BeginFrame();
    // Forgets all state and queued events (tests, engine restarts).
    static void Reset();
    // Sees every event as it is applied, whichever backend gave it (a recording of a
    // run keeps them); empty to stop.
    using ApplyObserver = std::function<void(const InputEvent&)>;
    static void SetApplyObserver(ApplyObserver observer) { applyObserver_ = std::move(observer); }

private:
    static void Apply(const InputEvent& e);
    static void ApplyTouch(const InputEvent& e);
    static void AgeTouches();
    static Touch* FindTouch(int fingerId);

    static inline std::array<bool, kMouseButtons> held_{};
    static inline std::array<bool, kMouseButtons> down_{};
    static inline std::array<bool, kMouseButtons> up_{};
    static inline Vector2 mousePosition_{0, 0};
    static inline Vector2 mouseDelta_{0, 0};
    static inline Vector2 lastFramePosition_{0, 0};
    static inline std::vector<Touch> touches_;
    static inline bool multiTouchEnabled_ = true;
    static inline std::array<bool, static_cast<int>(KeyCode::Count)> keyHeld_{};
    static inline std::array<bool, static_cast<int>(KeyCode::Count)> keyDown_{};
    static inline std::array<bool, static_cast<int>(KeyCode::Count)> keyUp_{};
    static inline std::vector<InputEvent> queue_;
    static inline std::vector<InputEvent> applying_;
    static inline ApplyObserver applyObserver_;
};

}  // namespace engine

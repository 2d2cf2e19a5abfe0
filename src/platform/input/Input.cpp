/*
 * Turns queued events into per-frame state that static getters read. Enqueue only stores an event;
 * BeginFrame clears the last frame's down and up flags, ages the touches, applies the events in
 * arrival order and then works out the mouse movement. Buttons and keys share one scheme: a held
 * flag that lasts, and down and up flags that live for one frame. Touches tell the same through
 * their phase.
 */
#include "platform/input/Input.h"

namespace engine {

namespace {
bool ValidButton(int b) {
    return b >= 0 && b < Input::kMouseButtons;
}
// Maps values outside the known keys to 0, which callers test as "no key" before they index the
// arrays.
int KeyIndex(KeyCode k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < static_cast<int>(KeyCode::Count) ? i : 0;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && down_[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && up_[button];
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && held_[button];
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return touches_[static_cast<size_t>(index)];
}

void Input::setMultiTouchEnabled(bool on) {
    multiTouchEnabled_ = on;
    // Turning it off keeps only the first finger, as a fresh single-touch screen would.
    if (!on && touches_.size() > 1) touches_.resize(1);
}

bool Input::GetKeyDown(KeyCode key) {
    return KeyIndex(key) && keyDown_[KeyIndex(key)];
}
bool Input::GetKey(KeyCode key) {
    return KeyIndex(key) && keyHeld_[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return KeyIndex(key) && keyUp_[KeyIndex(key)];
}

void Input::Enqueue(const InputEvent& event) {
    queue_.push_back(event);
}

void Input::BeginFrame() {
    // Clearing comes before the events, so flags set below last until the next BeginFrame. A free
    // button pressed and released within one batch ends with down and up true and held false.
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    // Must precede the events: a finger lifted last frame is dropped here, so its id can go down
    // again.
    AgeTouches();
    // Swap so that an event queued while applying (none today) waits for the next frame.
    applying_.swap(queue_);
    for (const InputEvent& e : applying_) {
        if (applyObserver_) applyObserver_(e);
        Apply(e);
    }
    applying_.clear();
    mouseDelta_ = mousePosition_ - lastFramePosition_;
    lastFramePosition_ = mousePosition_;
}

void Input::Reset() {
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
    keyHeld_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    // Zeroing lastFramePosition_ too keeps the old position out of the next mouseDelta.
    mousePosition_ = mouseDelta_ = lastFramePosition_ = Vector2{0, 0};
    touches_.clear();
    queue_.clear();
    multiTouchEnabled_ = true;
}

void Input::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            mousePosition_ = e.position;
            // Only a change of the held flag sets down, so a repeated press without a release
            // gives no second one.
            if (ValidButton(e.id) && !held_[e.id]) held_[e.id] = down_[e.id] = true;
            break;
        case T::PointerUp:
            mousePosition_ = e.position;
            if (ValidButton(e.id) && held_[e.id]) {
                held_[e.id] = false;
                up_[e.id] = true;
            }
            break;
        case T::PointerMove:
            mousePosition_ = e.position;
            break;
        case T::KeyDown:
            if (KeyIndex(e.key) && !keyHeld_[KeyIndex(e.key)])
                keyHeld_[KeyIndex(e.key)] = keyDown_[KeyIndex(e.key)] = true;
            break;
        case T::KeyUp:
            if (KeyIndex(e.key) && keyHeld_[KeyIndex(e.key)]) {
                keyHeld_[KeyIndex(e.key)] = false;
                keyUp_[KeyIndex(e.key)] = true;
            }
            break;
        default:
            ApplyTouch(e);
            break;
    }
}

void Input::ApplyTouch(const InputEvent& e) {
    using T = InputEvent::Type;
    Touch* t = FindTouch(e.id);
    if (e.type == T::TouchDown) {
        if (t || (!multiTouchEnabled_ && !touches_.empty())) return;
        touches_.push_back({e.id, e.position, {0, 0}, TouchPhase::Began});
        return;
    }
    if (!t) return;  // a finger we do not track (multi-touch off)
    // Adds up over the frame: from x = 10, moves to 13 and then 18 give 3 + 5 = 8.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    if (e.type == T::TouchMove) {
        // A finger that lands and moves in one frame stays Began, so readers still see the
        // landing.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    } else {
        t->phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
    }
}

void Input::AgeTouches() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}

// The pointer leads into touches_, so adding or erasing a touch can invalidate it.
Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

}  // namespace engine

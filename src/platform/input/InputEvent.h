#pragma once
// A raw input event as a backend reports it; Input applies them in order at
// the start of the next frame.
#include "platform/core/MathTypes.h"
#include "platform/input/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        TouchDown,
        TouchUp,
        TouchMove,
        TouchCancel,
        KeyDown,
        KeyUp
    };
    Type type = Type::PointerMove;
    Vector2 position{0, 0};  // screen pixels, bottom-left origin
    int id = 0;              // mouse button (0 left, 1 right, 2 middle) or finger id
    KeyCode key = KeyCode::None;
};

}  // namespace engine

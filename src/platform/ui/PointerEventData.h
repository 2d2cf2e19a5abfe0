#pragma once
// One pointer's state as the event system hands it to handlers.
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

namespace engine {

struct PointerEventData {
    int pointerId = -1;                     // -1 the mouse, else a touch's finger id
    Vector2 position{0, 0};                 // screen pixels, bottom-left origin
    Vector2 delta{0, 0};                    // since the last event of this pointer
    Vector2 pressPosition{0, 0};            // where the pointer went down
    Ref<GameObject> pointerCurrentRaycast;  // the object under the pointer now
    Ref<GameObject> pointerPressRaycast;    // the object under the pointer when it went down
    Ref<GameObject> pointerPress;           // the handler of the press, if any
    Ref<GameObject> pointerDrag;            // the handler of the drag, if any
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    // A handler sets this to stop the event from reaching others on the same object.
    bool used = false;
};

}  // namespace engine

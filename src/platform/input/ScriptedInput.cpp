/*
 * Each injection call packs its arguments into an InputEvent and stores it in pending_ through
 * Push. Nothing reaches Input until Poll, which InputSystem runs at the start of a frame. It polls
 * this backend after the others, so scripted events queue behind that frame's SDL events.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/Input.h"

namespace engine {

using Type = InputEvent::Type;

void ScriptedInput::PointerDown(Vector2 position, int button) {
    Push(Type::PointerDown, position, button);
}
void ScriptedInput::PointerUp(Vector2 position, int button) {
    Push(Type::PointerUp, position, button);
}
void ScriptedInput::PointerMove(Vector2 position) {
    Push(Type::PointerMove, position, 0);
}
void ScriptedInput::TouchDown(int fingerId, Vector2 position) {
    Push(Type::TouchDown, position, fingerId);
}
void ScriptedInput::TouchMove(int fingerId, Vector2 position) {
    Push(Type::TouchMove, position, fingerId);
}
void ScriptedInput::TouchUp(int fingerId, Vector2 position) {
    Push(Type::TouchUp, position, fingerId);
}
void ScriptedInput::KeyDown(KeyCode key) {
    Push(Type::KeyDown, {0, 0}, 0, key);
}
void ScriptedInput::KeyUp(KeyCode key) {
    Push(Type::KeyUp, {0, 0}, 0, key);
}

void ScriptedInput::Poll() {
    for (const InputEvent& e : pending_) Input::Enqueue(e);
    // Without this the same events would be queued again on the next frame.
    pending_.clear();
}

void ScriptedInput::Push(Type type, Vector2 position, int id, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.id = id;
    e.key = key;
    pending_.push_back(e);
}

}  // namespace engine

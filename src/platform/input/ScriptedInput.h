#pragma once
// Input injected by code: the automation driver and tests. Events are held
// until the next frame starts, then applied in the order they were given.
// Positions are screen pixels with the origin at the bottom-left corner.
#include <vector>

#include "platform/input/InputBackend.h"
#include "platform/input/InputEvent.h"

namespace engine {

class ScriptedInput final : public InputBackend {
public:
    void PointerDown(Vector2 position, int button = 0);
    void PointerUp(Vector2 position, int button = 0);
    void PointerMove(Vector2 position);
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Any event as a backend would give it (a replay plays its recorded events).
    void Add(const InputEvent& event) { pending_.push_back(event); }

    bool hasPending() const { return !pending_.empty(); }
    void Poll() override;

private:
    void Push(InputEvent::Type type, Vector2 position, int id, KeyCode key = KeyCode::None);
    std::vector<InputEvent> pending_;
};

}  // namespace engine

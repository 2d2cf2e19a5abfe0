#pragma once
// Routes pointer events to the UI: each press goes to the topmost raycast
// target under the pointer (the graphic drawn last, highest canvas order
// first), then to the nearest object up its parents that handles the event.
// Fed from Input once per frame by the UiSystem, or directly through
// InjectPointer (tests, the automation driver), which routes at once.
#include <array>
#include <functional>

#include "platform/core/MathTypes.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Graphic;

class EventSystem {
public:
    enum class PointerAction { Down, Move, Up };
    static constexpr int kMaxPointers = 11;  // the mouse and ten fingers

    // Finds the topmost raycast target at a screen point (set by the UiSystem).
    using Raycaster = std::function<Graphic*(const Vector2&)>;
    // Brings layout up to date before an injected event is routed.
    using LayoutRefresher = std::function<void()>;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the running UI, or none.
    static EventSystem* current();

    void SetRaycaster(Raycaster r) { raycaster_ = std::move(r); }
    void SetLayoutRefresher(LayoutRefresher r) { refresher_ = std::move(r); }

    // Pixels a pressed pointer must travel before a drag begins.
    float dragThreshold = 10.f;

    void InjectPointer(PointerAction action, const Vector2& screenPos, int pointerId = -1);
    // Routes this frame's primary pointer from Input.
    void ProcessInput();

    // The object under a screen point (the topmost raycast target), or none.
    GameObject* RaycastObject(const Vector2& screenPos) const;
    bool IsPointerOverGameObject(int pointerId = -1) const;
    const PointerEventData& pointer(int pointerId = -1) const { return pointers_[Slot(pointerId)]; }

private:
    static int Slot(int pointerId);
    void Route(PointerAction action, const Vector2& pos, int pointerId);
    void Press(PointerEventData& e);
    void Move(PointerEventData& e);
    void Release(PointerEventData& e);

    std::array<PointerEventData, kMaxPointers> pointers_{};
    Raycaster raycaster_;
    LayoutRefresher refresher_;
    bool mouseHeld_ = false;
    Vector2 lastMouse_{0, 0};
};

}  // namespace engine

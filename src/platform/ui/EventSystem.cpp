/*
 * Turns pointer positions and button changes into handler calls on UI objects. Input arrives
 * through ProcessInput or InjectPointer, and both end in Route, which updates the pointer's stored
 * event data, raycasts, and passes on to Press, Move or Release. That data lives from one event to
 * the next: Press picks the press and drag targets, Move and Release act on them, and Release
 * clears them. Handlers are found by walking up from the object that was hit.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"

namespace engine {
namespace {

EventSystem*& CurrentSlot() {
    static EventSystem* current = nullptr;
    return current;
}

// Having the interface is not enough: the component must be active, and a filter on the same
// component can still decline.
template <class H>
bool Accepts(Component* c) {
    if (!dynamic_cast<H*>(c) || !c->isActiveAndEnabled()) return false;
    const auto* filter = dynamic_cast<const IPointerEventFilter*>(c);
    return !filter || filter->AcceptsPointerEvents();
}

template <class H>
bool Handles(const GameObject* go) {
    for (const auto& c : go->components())
        if (Accepts<H>(c.get())) return true;
    return false;
}

// The nearest object from `go` up its parents with a handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
        if (Handles<H>(go)) return go;
    return nullptr;
}

// Calls every handler of kind H on the object; a handler may destroy the object or its components.
template <class H, class Fn>
void Execute(const Ref<GameObject>& target, PointerEventData& e, Fn fn) {
    // Cleared for each dispatch, so a handler that sets it stops only the remaining handlers of
    // this event on this object.
    e.used = false;
    // Target and component count are read again on every pass because the previous handler may
    // have changed either.
    for (size_t i = 0; target && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (!Accepts<H>(c)) continue;
        fn(*dynamic_cast<H*>(c), e);
        if (e.used) break;
    }
}

}  // namespace

EventSystem::EventSystem() {
    // The first instance alive stays current; a second one does not replace it.
    if (!CurrentSlot()) CurrentSlot() = this;
    // Slot 0 holds the mouse as id -1, and slots 1 to 10 hold ids 0 to 9.
    for (int i = 0; i < kMaxPointers; ++i) pointers_[static_cast<size_t>(i)].pointerId = i - 1;
}

EventSystem::~EventSystem() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

EventSystem* EventSystem::current() {
    return CurrentSlot();
}

// Clamps instead of failing, so the result is a valid index: id 12 shares slot 10 with id 9.
int EventSystem::Slot(int pointerId) {
    const int s = pointerId + 1;
    return s < 0 ? 0 : (s >= kMaxPointers ? kMaxPointers - 1 : s);
}

GameObject* EventSystem::RaycastObject(const Vector2& pos) const {
    Graphic* g = raycaster_ ? raycaster_(pos) : nullptr;
    return g ? g->gameObject() : nullptr;
}

// Raycasts afresh at the pointer's last routed position, so the answer follows UI that has moved
// since.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return RaycastObject(pointers_[static_cast<size_t>(Slot(pointerId))].position) != nullptr;
}

void EventSystem::InjectPointer(PointerAction action, const Vector2& pos, int pointerId) {
    if (refresher_) refresher_();
    Route(action, pos, pointerId);
}

void EventSystem::ProcessInput() {
    const Vector2 pos = Input::mousePosition();
    if (Input::GetMouseButtonDown(0) && !mouseHeld_) {
        Route(PointerAction::Down, pos, -1);
        // Set before the release test below, so a press and release within one frame still route
        // both Down and Up.
        mouseHeld_ = true;
    } else if (mouseHeld_ && pos != lastMouse_) {
        Route(PointerAction::Move, pos, -1);
    }
    if (Input::GetMouseButtonUp(0) && mouseHeld_) {
        Route(PointerAction::Up, pos, -1);
        mouseHeld_ = false;
    }
    lastMouse_ = pos;
}

void EventSystem::Route(PointerAction action, const Vector2& pos, int pointerId) {
    PointerEventData& e = pointers_[static_cast<size_t>(Slot(pointerId))];
    // Must precede the position update, as it measures travel since this pointer's previous event.
    e.delta = pos - e.position;
    e.position = pos;
    e.pointerCurrentRaycast = RaycastObject(pos);
    switch (action) {
        case PointerAction::Down:
            if (e.pressed) Release(e);  // a lost release: finish the old press first
            Press(e);
            break;
        case PointerAction::Move:
            Move(e);
            break;
        case PointerAction::Up:
            if (!e.pressed) break;
            // Applies the final position first, so travel that arrives only with the release can
            // still start a drag or move it on.
            Move(e);
            Release(e);
            break;
    }
}

void EventSystem::Press(PointerEventData& e) {
    e.pressed = true;
    e.dragging = false;
    e.eligibleForClick = true;
    // The jump from wherever the pointer was last seen is not movement of this press.
    e.delta = {0, 0};
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    GameObject* hit = e.pointerCurrentRaycast.get();
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    // An object that only handles clicks still becomes the press target, which Release needs to
    // match the click.
    e.pointerPress = down ? down : FindHandler<IPointerClickHandler>(hit);
    e.pointerDrag = FindHandler<IDragHandler>(hit);
    if (down)
        Execute<IPointerDownHandler>(Ref<GameObject>(down), e,
                                     [](auto& h, auto& ev) { h.OnPointerDown(ev); });
}

void EventSystem::Move(PointerEventData& e) {
    if (!e.pressed || !e.pointerDrag) return;
    // Distance is taken from the press point, not summed: an offset of (6, 8) has length 10 and
    // meets the default threshold.
    if (!e.dragging && glm::length(e.position - e.pressPosition) >= dragThreshold) {
        e.dragging = true;
        Execute<IBeginDragHandler>(e.pointerDrag, e, [](auto& h, auto& ev) { h.OnBeginDrag(ev); });
        // A drag taken by another object (a list under a button) cancels the press.
        if (e.pointerPress && e.pointerPress.get() != e.pointerDrag.get()) {
            Execute<IPointerUpHandler>(e.pointerPress, e, [](auto& h, auto& ev) { h.OnPointerUp(ev); });
            e.pointerPress = nullptr;
            e.eligibleForClick = false;
        }
    }
    if (e.dragging) Execute<IDragHandler>(e.pointerDrag, e, [](auto& h, auto& ev) { h.OnDrag(ev); });
}

void EventSystem::Release(PointerEventData& e) {
    // A separate reference, so the up and click steps use the same target even if a handler
    // changes the event data.
    const Ref<GameObject> press = e.pointerPress;
    if (press) Execute<IPointerUpHandler>(press, e, [](auto& h, auto& ev) { h.OnPointerUp(ev); });
    // Looked up under the release position; a pointer that has slid off to another object finds a
    // different target and no click is sent.
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(e.pointerCurrentRaycast.get());
    if (press && e.eligibleForClick && clickTarget == press.get())
        Execute<IPointerClickHandler>(press, e, [](auto& h, auto& ev) { h.OnPointerClick(ev); });
    if (e.dragging && e.pointerDrag)
        Execute<IEndDragHandler>(e.pointerDrag, e, [](auto& h, auto& ev) { h.OnEndDrag(ev); });
    // Reset after the handlers, which can therefore still read the state of the press during up,
    // click and end of drag.
    e.pressed = e.dragging = e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
}

}  // namespace engine

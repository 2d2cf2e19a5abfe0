/*
 * Relays pointer events from a tutorial overlay to the bound control. OnPointerDown records in
 * pressInside_ whether the press hit the spotlight, and the later handlers consult that flag
 * before Forward calls the control's own handlers of the same interface.
 */
#include "ui/tutorial/PassEvent.h"

#include <vector>

#include "platform/core/Reflector.h"
#include "ui/tutorial/Guide.h"

template <class Handler, class Call>
void PassEvent::Forward(engine::PointerEventData& e, Call call) {
    // Events are dropped while the control is missing or hidden. Otherwise each component
    // implementing Handler gets the event, not just the first.
    engine::GameObject* control = currentGuideObject.get();
    if (control == nullptr || !control->activeInHierarchy()) return;
    std::vector<Handler*> handlers;
    control->GetComponents<Handler>(handlers);
    for (Handler* h : handlers) call(*h, e);
}

bool PassEvent::InsideSpotlight(const engine::PointerEventData& e) const {
    const Guide* guide = GetComponent<Guide>();
    // An overlay without a Guide has no hole to test, so all of it counts as inside.
    return guide == nullptr || guide->Contains(e.position);
}

void PassEvent::OnPointerDown(engine::PointerEventData& e) {
    pressInside_ = InsideSpotlight(e);
    if (!pressInside_) return;
    Forward<engine::IPointerDownHandler>(e, [](auto& h, auto& ev) { h.OnPointerDown(ev); });
}

void PassEvent::OnPointerUp(engine::PointerEventData& e) {
    if (!pressInside_) return;
    Forward<engine::IPointerUpHandler>(e, [](auto& h, auto& ev) { h.OnPointerUp(ev); });
}

void PassEvent::OnPointerClick(engine::PointerEventData& e) {
    // A click needs both ends inside: pressing in the spotlight and letting go outside it forwards
    // the release but no click.
    if (!pressInside_ || !InsideSpotlight(e)) return;
    Forward<engine::IPointerClickHandler>(e, [](auto& h, auto& ev) { h.OnPointerClick(ev); });
}

void PassEvent::OnBeginDrag(engine::PointerEventData& e) {
    if (!pressInside_) return;
    Forward<engine::IBeginDragHandler>(e, [](auto& h, auto& ev) { h.OnBeginDrag(ev); });
}

void PassEvent::OnDrag(engine::PointerEventData& e) {
    if (!pressInside_) return;
    Forward<engine::IDragHandler>(e, [](auto& h, auto& ev) { h.OnDrag(ev); });
}

void PassEvent::OnEndDrag(engine::PointerEventData& e) {
    if (!pressInside_) return;
    Forward<engine::IEndDragHandler>(e, [](auto& h, auto& ev) { h.OnEndDrag(ev); });
}

void PassEvent::Reflect(engine::Reflector& r) {
    r.Field("currentGuideObject", currentGuideObject);
}

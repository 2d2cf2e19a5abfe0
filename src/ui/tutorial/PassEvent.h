#pragma once
// On a tutorial overlay: touches inside the spotlight are handed to the real
// control beneath (its handlers of the same kind), touches elsewhere stop at the
// darkened screen.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

class Guide;

class PassEvent : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
    PM_COMPONENT(PassEvent)
public:
    engine::Ref<engine::GameObject> currentGuideObject;

    void Bind(engine::GameObject* control) { currentGuideObject = engine::Ref<engine::GameObject>(control); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void Reflect(engine::Reflector& r) override;

private:
    template <class Handler, class Call>
    void Forward(engine::PointerEventData& e, Call call);
    bool InsideSpotlight(const engine::PointerEventData& e) const;
    // A press that began inside the hole keeps its drag and release, wherever they go.
    bool pressInside_ = false;
};

#pragma once
// The HUD's fire area: holding it fires, dragging on it aims. Presses, releases
// and drags go to the flow controller.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

class FireTouchArea : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler {
    PM_COMPONENT(FireTouchArea)
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    bool held_ = false;
};

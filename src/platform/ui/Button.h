#pragma once
// A pressable control: calls onClick when a press and release land on it while
// it is interactable, and tints its target graphic while pressed or disabled.
#include <memory>

#include "platform/gfx/Material.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
    PM_COMPONENT(Button)
public:
    bool interactable = true;
    // Pressed by the back key (Escape, the phone's back gesture) while it is the topmost drawn one
    // (see BackKey): a window's close or back button, the battle's pause button.
    bool backKey = false;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic that shows the state; the object's own graphic when none is set.
    Ref<Graphic> targetGraphic;

    UiEvent<> onClick;

    bool isPressed() const { return pressed_; }
    // Interactable, enabled, active, and no CanvasGroup above turns interaction off.
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void Reflect(Reflector& r) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ApplyTint();
    void ApplyGray(Graphic& g, bool gray);
    bool pressed_ = false;
    // While the button cannot be pressed its image is drawn in grey (whatever its colour): the
    // image's own material is kept here meanwhile.
    bool grayed_ = false;
    std::shared_ptr<const Material> ownMaterial_;
};

}  // namespace engine

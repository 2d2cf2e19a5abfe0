/*
 * Turns pointer events into a pressed state and clicks, and shows that state as a tint. The
 * handlers change pressed_ and call ApplyTint, which picks the colour.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/resources/Reflector.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    // Cleared even when not interactable, so a button disabled during a press does not stay
    // pressed.
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

// The interactable flag may change at any time; the tint follows it every frame.
void Button::LateUpdate() {
    ApplyTint();
}

void Button::OnDisable() {
    // Otherwise the button could still count as pressed when enabled again.
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    // The disabled colour wins over the pressed one.
    if (Graphic* g = targetGraphic.get())
        g->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
    r.Field("targetGraphic", targetGraphic);
}

}  // namespace engine

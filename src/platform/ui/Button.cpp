/*
 * Turns pointer events into clicks and keeps the target graphic's look in step with the button's
 * state. Press, release and disabling only change pressed_ and then call ApplyTint, which works
 * out the look afresh from the current state. LateUpdate calls it too, so a change in a parent
 * group also shows within a frame.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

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

// A press does not outlive disabling; without the reset the button would still be drawn as pressed
// when enabled again.
void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    const bool disabled = !IsInteractable();
    g->tint = disabled ? disabledColor : pressed_ ? pressedColor : normalColor;
    ApplyGray(*g, disabled);
}

void Button::ApplyGray(Graphic& g, bool gray) {
    auto* image = dynamic_cast<Image*>(&g);
    // Only a change of state gets past here. Otherwise the second disabled frame would store the
    // grey material as the image's own.
    if (!image || gray == grayed_) return;
    if (gray) {
        ownMaterial_ = image->material();
        image->setMaterial(Material::UiGray());
    } else {
        image->setMaterial(ownMaterial_);
        ownMaterial_.reset();
    }
    grayed_ = gray;
}

void Button::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("backKey", backKey);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
    r.Field("targetGraphic", targetGraphic);
}

}  // namespace engine

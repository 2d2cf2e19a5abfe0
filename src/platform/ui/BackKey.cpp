/*
 * Turns a back key press into a click on the last listed button that accepts the key, is
 * interactable and is drawn.
 */
#include "platform/ui/BackKey.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawnCheck.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace engine {

Button* BackKey::Target(const UiSystem& ui) {
    const auto& items = ui.items();
    // Goes from the end, so the later of two eligible buttons wins.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        GameObject* go = it->graphic->gameObject();
        auto* button = go->GetComponent<Button>();
        if (!button || !button->backKey || !button->IsInteractable()) continue;
        if (DrawnCheck::Of(go).drawn) return button;
    }
    return nullptr;
}

bool BackKey::Press(const UiSystem& ui) {
    Button* button = Target(ui);
    // False tells the caller that no button took the press.
    if (!button) return false;
    button->onClick.Invoke();
    return true;
}

}  // namespace engine

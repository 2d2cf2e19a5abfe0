#include "ui/hud/FireTouchArea.h"

#include "ui/flow/GameMenu.h"

void FireTouchArea::OnPointerDown(engine::PointerEventData&) {
    held_ = true;
    if (GameMenu* m = GameMenu::Live()) m->OnFireTouchDown();
}

void FireTouchArea::OnPointerUp(engine::PointerEventData&) {
    held_ = false;
    if (GameMenu* m = GameMenu::Live()) m->OnFireTouchUp();
}

void FireTouchArea::OnDrag(engine::PointerEventData&) {
    if (GameMenu* m = GameMenu::Live()) m->OnFireTouchDrag();
}

void FireTouchArea::OnDisable() {
    // The HUD closing under a held finger (a loss, the pause panel) must not leave the gun firing.
    if (!held_) return;
    held_ = false;
    if (GameMenu* m = GameMenu::Live()) m->OnFireTouchUp();
}

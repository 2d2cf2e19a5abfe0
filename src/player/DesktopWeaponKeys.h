#pragma once
// Keyboard shortcuts of the desktop build, on top of the pointer that already
// aims and fires like a finger: R reloads (as the reload button does) and 1, 2
// and 3 pick the weapon slots of the slot row in battle.
#include "platform/core/Component.h"

class DesktopWeaponKeys : public engine::Component {
    PM_COMPONENT(DesktopWeaponKeys)
public:
    // Picks a regular slot as its slot button does in battle; false when the slot is not owned.
    static bool PickSlot(int slotId);

protected:
    void Update() override;
};

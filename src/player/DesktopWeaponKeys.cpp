/*
 * Turns key presses during a battle into weapon events. R asks for a reload; the number keys go
 * through PickSlot, which finds the slot's weapon, raises the switch event and then records the
 * slot as the one in use.
 */
#include "player/DesktopWeaponKeys.h"

#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "platform/input/Input.h"
#include "progress/UserData.h"

using namespace engine;

namespace {

bool InBattle() {
    if (!GameFlow::Instance) return false;
    const GameState s = GameFlow::Instance->state;
    // Keys still work after a win.
    return s == GameState::Playing || s == GameState::Win;
}

}  // namespace

bool DesktopWeaponKeys::PickSlot(int slotId) {
    const GameFlow* flow = GameFlow::Instance;
    const bool trial = flow && flow->IsChooseTrialWeapon && flow->ShowingWeaponCanTrialSlotId == slotId;
    const bool owned = GameHelper::Contains(PlayerState::Current().SlotOwnedList, slotId);
    if (!trial && !owned) return false;
    std::string weapon;
    // A trial weapon goes before an owned one in the same slot.
    if (trial) {
        weapon = flow->ShowingWeaponCanTrialId;
    } else if (auto it = PlayerState::Current().SlotWeaponIdDic.find(slotId);
               it != PlayerState::Current().SlotWeaponIdDic.end()) {
        weapon = it->second;
    }
    // An owned slot without a weapon entry ends here, leaving the current slot unchanged.
    if (weapon.empty()) return false;
    EventDispatcher::TriggerEvent(Texts::EventSwitchWeapon, weapon);
    UserData::SetCurrentUsedSlotId(slotId);
    return true;
}

void DesktopWeaponKeys::Update() {
    if (!InBattle()) return;
    if (Input::GetKeyDown(KeyCode::R)) EventDispatcher::TriggerEvent(Texts::EventReloadWeapon);
    static constexpr KeyCode kSlotKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
    // Keys 1 to 3 stand for slots 0 to 2.
    for (int slot = 0; slot < 3; ++slot)
        if (Input::GetKeyDown(kSlotKeys[slot])) PickSlot(slot);
}

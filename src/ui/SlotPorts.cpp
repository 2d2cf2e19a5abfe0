/*
 * Answers slot questions for the widgets by forwarding them to the callbacks in FlowPorts, with a
 * fallback for each callback that is not set.
 */
#include "ui/SlotPorts.h"

#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/Texts.h"
#include "ui/FlowPorts.h"

namespace SlotPorts {

std::string WeaponOf(int slot) {
    const GameFlow* flow = GameFlow::Instance;
    if (flow && flow->IsChooseTrialWeapon && flow->ShowingWeaponCanTrialSlotId == slot)
        return flow->ShowingWeaponCanTrialId;
    // An unset callback reads as an empty id instead of being called.
    auto& weapon = FlowPorts::Get().SlotWeaponId;
    return weapon ? weapon(slot) : std::string();
}

bool Owned(int slot) {
    auto& owned = FlowPorts::Get().SlotOwned;
    return owned && owned(slot);
}

void Select(int slot) {
    if (auto& select = FlowPorts::Get().SelectSlot)
        select(slot);
    else
        EventDispatcher::TriggerEvent(Texts::EventUpdateSlotUsed, slot);
}

bool IsRegular(int slot) {
    return slot >= 0 && slot <= 2;
}

}  // namespace SlotPorts

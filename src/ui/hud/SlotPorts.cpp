/*
 * Answers slot questions from the saved game, except that a trial weapon chosen in GameFlow
 * replaces the stored one on its own slot. Selecting also goes through the saved game, with a
 * direct event as the fallback.
 */
#include "ui/hud/SlotPorts.h"

#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/Texts.h"
#include "ui/flow/FlowPorts.h"

namespace SlotPorts {

std::string WeaponOf(int slot) {
    const GameFlow* flow = GameFlow::Instance;
    if (flow && flow->IsChooseTrialWeapon && flow->ShowingWeaponCanTrialSlotId == slot)
        return flow->ShowingWeaponCanTrialId;
    return FlowPorts::Get().savedGame().SlotWeaponId(slot);
}

bool Owned(int slot) {
    return FlowPorts::Get().savedGame().SlotOwned(slot);
}

void Select(int slot) {
    if (!FlowPorts::Get().savedGame().SelectSlot(slot))
        EventDispatcher::TriggerEvent(Texts::EventUpdateSlotUsed, slot);
}

bool IsRegular(int slot) {
    return slot >= 0 && slot <= 2;
}

}  // namespace SlotPorts

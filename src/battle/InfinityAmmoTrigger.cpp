/*
 * Hands the crate's own duration to the battle world when the base class passes on the first hit.
 */
#include "battle/InfinityAmmoTrigger.h"

#include "battle/GameWorld.h"
#include "platform/core/Reflector.h"

void InfinityAmmoTrigger::Enter(GameWorld& world) {
    world.EnterInfinityAmmo(InfinityAmmoDuration);
}

void InfinityAmmoTrigger::Reflect(engine::Reflector& r) {
    r.Field("InfinityAmmoDuration", InfinityAmmoDuration);
}

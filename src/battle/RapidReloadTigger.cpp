/*
 * Passes the crate's configured duration to the world, which is where the rapid reload is entered.
 */
#include "battle/RapidReloadTigger.h"

#include "battle/GameWorld.h"
#include "platform/core/Reflector.h"

void RapidReloadTigger::Enter(GameWorld& world) {
    world.EnterRapidReload(RapidReloadDuration);
}

void RapidReloadTigger::Reflect(engine::Reflector& r) {
    r.Field("RapidReloadDuration", RapidReloadDuration);
}

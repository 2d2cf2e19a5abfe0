#include "battle/RapidReloadTigger.h"

#include "battle/GameWorld.h"
#include "platform/resources/Reflector.h"

void RapidReloadTigger::OnTakeDamage(const WeaponInfo&) {
    if (used_) return;
    used_ = true;
    if (GameWorld::Instance) GameWorld::Instance->EnterRapidReload(RapidReloadDuration);
    engine::Object::Destroy(gameObject());
}

void RapidReloadTigger::Reflect(engine::Reflector& r) {
    r.Field("RapidReloadDuration", RapidReloadDuration);
}

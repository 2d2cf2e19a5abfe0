#include "battle/InfinityAmmoTrigger.h"

#include "battle/GameWorld.h"
#include "platform/resources/Reflector.h"

void InfinityAmmoTrigger::OnTakeDamage(const WeaponInfo&) {
    if (used_) return;
    used_ = true;
    if (GameWorld::Instance) GameWorld::Instance->EnterInfinityAmmo(InfinityAmmoDuration);
    engine::Object::Destroy(gameObject());
}

void InfinityAmmoTrigger::Reflect(engine::Reflector& r) {
    r.Field("InfinityAmmoDuration", InfinityAmmoDuration);
}

/*
 * The first hit plays the pickup sound, announces WeaponId through an event and destroys the
 * crate; used_ makes later hits return early.
 */
#include "battle/TempWeaponTrigger.h"

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/Reflector.h"

void TempWeaponTrigger::OnTakeDamage(const WeaponInfo&) {
    if (used_) return;
    used_ = true;
    SoundPickup();
    EventDispatcher::TriggerEvent(Texts::EventTriggerTempWeapon, WeaponId);
    engine::Object::Destroy(gameObject());
}

void TempWeaponTrigger::Reflect(engine::Reflector& r) {
    r.Field("WeaponId", WeaponId);
}

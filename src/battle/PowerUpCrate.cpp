/*
 * Uses used_ to let one hit through, so later hits before the crate is gone do nothing.
 */
#include "battle/PowerUpCrate.h"

#include "battle/GameWorld.h"

void PowerUpCrate::OnTakeDamage(const WeaponInfo&) {
    if (used_) return;
    used_ = true;
    SoundPickup();
    if (GameWorld::Instance) Enter(*GameWorld::Instance);
    engine::Object::Destroy(gameObject());
}

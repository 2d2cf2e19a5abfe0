#pragma once
// A crate that, when shot, gives infinite ammunition for a while.
#include "battle/PropBase.h"

class InfinityAmmoTrigger final : public PropBase {
    PM_COMPONENT(InfinityAmmoTrigger)
public:
    float InfinityAmmoDuration = 10.f;

    void OnTakeDamage(const WeaponInfo& attacker) override;
    void Reflect(engine::Reflector& r) override;

private:
    bool used_ = false;
};

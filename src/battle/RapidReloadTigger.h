#pragma once
// A crate that, when shot, makes reloading fast for a while.
#include "battle/PropBase.h"

class RapidReloadTigger final : public PropBase {
    PM_COMPONENT(RapidReloadTigger)
public:
    float RapidReloadDuration = 10.f;

    void OnTakeDamage(const WeaponInfo& attacker) override;
    void Reflect(engine::Reflector& r) override;

private:
    bool used_ = false;
};

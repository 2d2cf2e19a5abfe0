#pragma once
// A crate that, when shot, hands the player a temporary weapon.
#include <string>

#include "battle/PropBase.h"

class TempWeaponTrigger final : public PropBase {
    PM_COMPONENT(TempWeaponTrigger)
public:
    std::string WeaponId;

    void OnTakeDamage(const WeaponInfo& attacker) override;
    void Reflect(engine::Reflector& r) override;

private:
    bool used_ = false;
};

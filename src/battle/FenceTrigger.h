#pragma once
// A crate that, when shot, raises a fence at an anchor of the battle set, then
// lifts and swells before it disappears.
#include <string>

#include "battle/PropBase.h"

class FenceTrigger final : public PropBase {
    PM_COMPONENT(FenceTrigger)
public:
    std::string FencePrefab;  // resource path of the fence
    std::string anchorId = "300";

    void OnTakeDamage(const WeaponInfo& attacker) override;
    void Reflect(engine::Reflector& r) override;

private:
    bool used_ = false;
};

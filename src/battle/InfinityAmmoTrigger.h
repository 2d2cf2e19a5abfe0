#pragma once
// A crate that, when shot, gives infinite ammunition for a while.
#include "battle/PowerUpCrate.h"

class InfinityAmmoTrigger final : public PowerUpCrate {
    PM_COMPONENT(InfinityAmmoTrigger)
public:
    float InfinityAmmoDuration = 10.f;

    void Reflect(engine::Reflector& r) override;

protected:
    void Enter(GameWorld& world) override;
};

#pragma once
// A crate that, when shot, makes reloading fast for a while.
#include "battle/PowerUpCrate.h"

class RapidReloadTigger final : public PowerUpCrate {
    PM_COMPONENT(RapidReloadTigger)
public:
    float RapidReloadDuration = 10.f;

    void Reflect(engine::Reflector& r) override;

protected:
    void Enter(GameWorld& world) override;
};

#pragma once
// Base of the crates that, when shot, switch one of the battle world's timed modes on:
// the first hit enters the mode once and the crate goes away.
#include "battle/PropBase.h"

class GameWorld;

class PowerUpCrate : public PropBase {
public:
    void OnTakeDamage(const WeaponInfo& attacker) final;

protected:
    // Switches the crate's mode on in the battle world.
    virtual void Enter(GameWorld& world) = 0;

private:
    bool used_ = false;
};

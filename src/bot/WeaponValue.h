#pragma once
// How much damage a weapon deals over a fight, as a player judges it from the
// shop's detail area (damage, magazine, reload time) and from what firing it
// teaches (how fast it fires, how many pellets a shot throws, whether it is a
// blade that never reloads). The bot ranks purchases and slots by it.
#include <string>

struct WeaponStats {
    double attack = 0;
    int ammo = 0;
    double reloadSeconds = 0;
};

struct WeaponTraits {
    float fireRate = 1.f;  // shots a second while the trigger is held
    int pellets = 1;       // hits a shot can make
    bool melee = false;    // swings without a magazine
};

class WeaponValue {
public:
    // Sustained damage a second: a magazine emptied at the fire rate, then a reload.
    static double DamagePerSecond(const WeaponStats& stats, const WeaponTraits& traits);
    // What firing the weapon shows: read once per weapon from its model and kept.
    static WeaponTraits TraitsOf(const std::string& weaponId);
};

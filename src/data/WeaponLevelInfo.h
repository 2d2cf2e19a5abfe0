#pragma once
#include <nlohmann/json_fwd.hpp>

// One upgrade level of a weapon; the level is the entry's position in its list.
struct WeaponLevelInfo {
    int Level = 0;
    float Reload = 0.f;  // reload speed factor: reload time = ReloadDuration / Reload
    int Ammo = 0;
    double Attack = 0.0;
    int Coins = 0;  // price of going from this level to the next
    int Diamond = 0;
};

void to_json(nlohmann::json& j, const WeaponLevelInfo& w);
void from_json(const nlohmann::json& j, WeaponLevelInfo& w);

#include "data/WeaponLevelInfo.h"

#include "data/JsonFields.h"

void to_json(nlohmann::json& j, const WeaponLevelInfo& w) {
    j = {{"Level", w.Level},   {"Reload", w.Reload}, {"Ammo", w.Ammo},
         {"Attack", w.Attack}, {"Coins", w.Coins},   {"Diamond", w.Diamond}};
}

void from_json(const nlohmann::json& j, WeaponLevelInfo& w) {
    JsonFields::RequireObject(j, "WeaponLevelInfo");
    JsonFields::Read(j, "Level", w.Level);
    JsonFields::Read(j, "Reload", w.Reload);
    JsonFields::Read(j, "Ammo", w.Ammo);
    JsonFields::Read(j, "Attack", w.Attack);
    JsonFields::Read(j, "Coins", w.Coins);
    JsonFields::Read(j, "Diamond", w.Diamond);
}

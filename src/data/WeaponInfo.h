#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// A weapon. One record per id is shared by everything that uses the weapon; its
// Attack is rewritten at run time by the level growth and blast rules.
struct WeaponInfo {
    std::string ID;
    std::string Name;
    std::string PrefabName;  // "Weapons/" + PrefabName
    std::string HitActorName;
    float HitActorLife = 2.f;
    std::string HitSceneName;
    float HitSceneLife = 2.f;
    std::string CrossHair;
    double Attack = 0.0;
    int LevelAttackGrow = 0;
    std::vector<int> SlotLimit;  // absent or empty: fits no slot
    int UnlockLevel = 0;
    int Coins = 0;
    int Diamond = 0;
    float ReloadDuration = 0.f;
    bool IsAimFire = true;
    std::vector<float> ReloadAnimationPercent;  // indexed by rounds left in the magazine
    bool ReloadOneByOne = false;
    int TypeId = 0;
    std::string HolderName;
    bool HaveFullAuto = false;
    int MeleeType = 0;
    float BodyHorivontalOffset = 0.f;
    float BodyVerticalOffset = 0.f;
    std::string BulletName;
    std::string MuzzleName;
    std::string HitExplodeName;
    float HitExplodeLife = 2.f;
    float ExplodeRadius = 0.f;
    float ExplodeForce = 0.f;
    int FireCount = 0;

    // What a damage receiver subtracts per hit: the record's current attack.
    double Damage() const { return Attack; }
};

void to_json(nlohmann::json& j, const WeaponInfo& w);
void from_json(const nlohmann::json& j, WeaponInfo& w);

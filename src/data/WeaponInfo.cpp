#include "data/WeaponInfo.h"

#include "data/JsonFields.h"

void to_json(nlohmann::json& j, const WeaponInfo& w) {
    j = nlohmann::json::object();
    j["ID"] = w.ID;
    j["Name"] = w.Name;
    j["PrefabName"] = w.PrefabName;
    j["HitActorName"] = w.HitActorName;
    j["HitActorLife"] = w.HitActorLife;
    j["HitSceneName"] = w.HitSceneName;
    j["HitSceneLife"] = w.HitSceneLife;
    j["CrossHair"] = w.CrossHair;
    j["Attack"] = w.Attack;
    j["LevelAttackGrow"] = w.LevelAttackGrow;
    j["SlotLimit"] = w.SlotLimit;
    j["UnlockLevel"] = w.UnlockLevel;
    j["Coins"] = w.Coins;
    j["Diamond"] = w.Diamond;
    j["ReloadDuration"] = w.ReloadDuration;
    j["IsAimFire"] = w.IsAimFire;
    j["ReloadAnimationPercent"] = w.ReloadAnimationPercent;
    j["ReloadOneByOne"] = w.ReloadOneByOne;
    j["TypeId"] = w.TypeId;
    j["HolderName"] = w.HolderName;
    j["HaveFullAuto"] = w.HaveFullAuto;
    j["MeleeType"] = w.MeleeType;
    j["BodyHorivontalOffset"] = w.BodyHorivontalOffset;
    j["BodyVerticalOffset"] = w.BodyVerticalOffset;
    j["BulletName"] = w.BulletName;
    j["MuzzleName"] = w.MuzzleName;
    j["HitExplodeName"] = w.HitExplodeName;
    j["HitExplodeLife"] = w.HitExplodeLife;
    j["ExplodeRadius"] = w.ExplodeRadius;
    j["ExplodeForce"] = w.ExplodeForce;
    j["FireCount"] = w.FireCount;
}

void from_json(const nlohmann::json& j, WeaponInfo& w) {
    JsonFields::RequireObject(j, "WeaponInfo");
    JsonFields::Read(j, "ID", w.ID);
    JsonFields::Read(j, "Name", w.Name);
    JsonFields::Read(j, "PrefabName", w.PrefabName);
    JsonFields::Read(j, "HitActorName", w.HitActorName);
    JsonFields::Read(j, "HitActorLife", w.HitActorLife);
    JsonFields::Read(j, "HitSceneName", w.HitSceneName);
    JsonFields::Read(j, "HitSceneLife", w.HitSceneLife);
    JsonFields::Read(j, "CrossHair", w.CrossHair);
    JsonFields::Read(j, "Attack", w.Attack);
    JsonFields::Read(j, "LevelAttackGrow", w.LevelAttackGrow);
    JsonFields::Read(j, "SlotLimit", w.SlotLimit);
    JsonFields::Read(j, "UnlockLevel", w.UnlockLevel);
    JsonFields::Read(j, "Coins", w.Coins);
    JsonFields::Read(j, "Diamond", w.Diamond);
    JsonFields::Read(j, "ReloadDuration", w.ReloadDuration);
    JsonFields::Read(j, "IsAimFire", w.IsAimFire);
    JsonFields::Read(j, "ReloadAnimationPercent", w.ReloadAnimationPercent);
    JsonFields::Read(j, "ReloadOneByOne", w.ReloadOneByOne);
    JsonFields::Read(j, "TypeId", w.TypeId);
    JsonFields::Read(j, "HolderName", w.HolderName);
    JsonFields::Read(j, "HaveFullAuto", w.HaveFullAuto);
    JsonFields::Read(j, "MeleeType", w.MeleeType);
    JsonFields::Read(j, "BodyHorivontalOffset", w.BodyHorivontalOffset);
    JsonFields::Read(j, "BodyVerticalOffset", w.BodyVerticalOffset);
    JsonFields::Read(j, "BulletName", w.BulletName);
    JsonFields::Read(j, "MuzzleName", w.MuzzleName);
    JsonFields::Read(j, "HitExplodeName", w.HitExplodeName);
    JsonFields::Read(j, "HitExplodeLife", w.HitExplodeLife);
    JsonFields::Read(j, "ExplodeRadius", w.ExplodeRadius);
    JsonFields::Read(j, "ExplodeForce", w.ExplodeForce);
    JsonFields::Read(j, "FireCount", w.FireCount);
}

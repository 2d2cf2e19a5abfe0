/*
 * Converts a weapon record to and from JSON. Both directions walk the same field list with a
 * different visitor, a writer or a reader, so a field added to the list is saved and loaded alike.
 */
#include "data/WeaponInfo.h"

#include "data/JsonFields.h"

namespace {

// The constraint admits const and mutable records, which lets to_json pass its const reference. A
// member left out of this list is neither written nor read.
template <JsonFields::RecordOrConst<WeaponInfo> Self, class Visit>
void VisitFields(Self& w, Visit&& v) {
    v("ID", w.ID);
    v("Name", w.Name);
    v("PrefabName", w.PrefabName);
    v("HitActorName", w.HitActorName);
    v("HitActorLife", w.HitActorLife);
    v("HitSceneName", w.HitSceneName);
    v("HitSceneLife", w.HitSceneLife);
    v("CrossHair", w.CrossHair);
    v("Attack", w.Attack);
    v("LevelAttackGrow", w.LevelAttackGrow);
    v("SlotLimit", w.SlotLimit);
    v("UnlockLevel", w.UnlockLevel);
    v("Coins", w.Coins);
    v("Diamond", w.Diamond);
    v("ReloadDuration", w.ReloadDuration);
    v("IsAimFire", w.IsAimFire);
    v("ReloadAnimationPercent", w.ReloadAnimationPercent);
    v("ReloadOneByOne", w.ReloadOneByOne);
    v("TypeId", w.TypeId);
    v("HolderName", w.HolderName);
    v("HaveFullAuto", w.HaveFullAuto);
    v("MeleeType", w.MeleeType);
    // The string is the key in the data, so correcting its spelling here would stop matching
    // existing files.
    v("BodyHorivontalOffset", w.BodyHorivontalOffset);
    v("BodyVerticalOffset", w.BodyVerticalOffset);
    v("BulletName", w.BulletName);
    v("MuzzleName", w.MuzzleName);
    v("HitExplodeName", w.HitExplodeName);
    v("HitExplodeLife", w.HitExplodeLife);
    v("ExplodeRadius", w.ExplodeRadius);
    v("ExplodeForce", w.ExplodeForce);
    v("FireCount", w.FireCount);
}

}  // namespace

void to_json(nlohmann::json& j, const WeaponInfo& w) {
    j = nlohmann::json::object();
    VisitFields(w, JsonFields::Writer{j});
}

void from_json(const nlohmann::json& j, WeaponInfo& w) {
    // The shape check comes before any field of w is touched.
    JsonFields::RequireObject(j, "WeaponInfo");
    VisitFields(w, JsonFields::Reader{j});
}

// Loading the weapon model of PlayerController.
#include <spdlog/spdlog.h>

#include "battle/GameWorld.h"
#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/WeaponInfo.h"
#include "data/WeaponRules.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "player/AimScript.h"
#include "player/ArmControllerScript.h"
#include "player/PlayerController.h"
#include "progress/UserData.h"

using namespace engine;

namespace {

// The closing slash is part of the value, since prefab names are joined straight onto it.
constexpr const char* kWeaponsPath = "Weapons/";
constexpr const char* kPlayerAnchor = "101";

// True when the id has a non-null record and the prefab named by that record loads. The tests run
// in this order, so an unknown id or a null record is never dereferenced.
bool HasModel(const std::string& weaponId) {
    const auto it = GameDataManager::WeaponInfos.find(weaponId);
    return it != GameDataManager::WeaponInfos.end() && it->second &&
           Resources::LoadPrefab(kWeaponsPath + it->second->PrefabName) != nullptr;
}

// A weapon may come in one look per super fire ("Weapons/<model>/<super fire id>": the super fire
// cannon); the look of the super fire in force is held when there is one.
std::string ModelPath(const WeaponInfo& weapon) {
    const std::string model = kWeaponsPath + weapon.PrefabName;
    if (!GameFlow::Instance) return model;
    const std::string look = model + "/" + GameFlow::Instance->SuperFireIdInForce();
    return Resources::Resolve(look, ".prefab") ? look : model;
}

bool InfinityAmmo() {
    return GameWorld::Instance != nullptr && GameWorld::Instance->IsInfinityAmmo;
}

}  // namespace

// Settles which weapon can be shown: the requested id if it passes HasModel, else the default
// weapon of the currently selected slot. An empty result means that neither has a model.
std::string PlayerController::ResolveWeaponId(const std::string& weaponId) const {
    if (HasModel(weaponId)) return weaponId;
    const auto def = GameDataManager::DefaultWeaponBySlot.find(PlayerState::Current().CurrentSelectedSlotId);
    const std::string fallback =
        def != GameDataManager::DefaultWeaponBySlot.end() ? def->second : std::string();
    spdlog::error("Load Weapon {}: no weapon record or model; using the slot's default weapon {}", weaponId,
                  fallback.empty() ? "(none)" : fallback);
    // The default goes through the same test, so a non-empty result has a record. SetupAvatar
    // relies on this when it looks the id up with at().
    return HasModel(fallback) ? fallback : std::string();
}

// Puts the held weapon away. The rounds left are stored in weaponAmmos under the ID in weaponInfo,
// so this has to run before SetupAvatar points weaponInfo at the new record. Under infinite ammo
// nothing is stored, which keeps that count out of a later normal magazine.
void PlayerController::DropCurrentAvatar() {
    GameObject* old = CurrentAvatar.get();
    if (!old) return;
    if (ArmControllerScript* arm = armScript.get(); arm && weaponInfo && !InfinityAmmo())
        weaponAmmos[weaponInfo->ID] = arm->currentAmmo;
    // Switched off at once, so the old weapon neither fires nor shows for the rest of the frame.
    old->SetActive(false);
    Object::Destroy(old);
    CurrentAvatar = nullptr;
    armScript = nullptr;
    aimScript = nullptr;
}

void PlayerController::SetupAvatar(const std::string& requestedId, bool ignoreCacheAmmo) {
    // Tried again on each weapon change until the flow controller has a UI camera to give.
    if (!UICamera && GameFlow::Instance && GameFlow::Instance->UICamera) {
        UICamera = GameFlow::Instance->UICamera;
        if (CrossHairCanvas) CrossHairCanvas->setWorldCamera(UICamera.get());
    }
    isChangingAvatar = true;
    DropCurrentAvatar();
    Transform* anchor = GameWorld::Instance ? GameWorld::Instance->GetAnchorById(kPlayerAnchor) : transform();
    spdlog::debug("Load Weapon {}", requestedId);
    const std::string weaponId = ResolveWeaponId(requestedId);
    // The old model is already gone here, so the player is left without a weapon; the flag still
    // has to be put back.
    if (weaponId.empty()) {
        isChangingAvatar = false;
        return;
    }
    weaponInfo = GameDataManager::WeaponInfos.at(weaponId).get();
    auto prefab = Resources::LoadPrefab(ModelPath(*weaponInfo));
    GameObject* model = Instantiate(*prefab, anchor->position(), anchor->rotation());
    CurrentAvatar = model;
    armScript = model->GetComponent<ArmControllerScript>();
    aimScript = model->GetComponent<AimScript>();
    const bool infinite = InfinityAmmo();
    if (ArmControllerScript* arm = armScript.get()) {
        arm->weaponInfo = weaponInfo;
        arm->IsFire = arm->IsHoldFire = false;
        // The level's full magazine goes in first and the cached rounds replace it afterwards; the
        // other way round the cache would be overwritten. With 30 rounds from the level and 12
        // cached, the weapon starts with currentAmmo 12 and ammo 30.
        ApplyWeaponLevel(infinite);
        if (!ignoreCacheAmmo && !infinite) {
            if (auto cached = weaponAmmos.find(weaponId); cached != weaponAmmos.end())
                arm->currentAmmo = cached->second;
        }
    } else {
        spdlog::error("Load Weapon {}: the model {} has no ArmControllerScript", weaponId,
                      weaponInfo->PrefabName);
    }
    LoadCrossHair();
    const Transform* muzzle =
        armScript && armScript->bulletSpawnPoint ? armScript->bulletSpawnPoint->transform() : nullptr;
    // The offset from the model's origin to the muzzle, turned into the model's own axes so that
    // it stays valid when the model turns. Without a muzzle it is zero.
    aimLocalOffset = muzzle ? model->transform()->InverseTransformDirection(muzzle->position() -
                                                                            model->transform()->position())
                            : Vec3::zero;
    shownRounds_ = shownMagazine_ = -1;
    RefreshAmmoText();
    isChangingAvatar = false;
    isFoundTarget = false;
    EventDispatcher::TriggerEvent(Texts::EventOnAim, false);
}

// Writes the level's values into the arm script and the weapon record. Both armScript and
// weaponInfo must be set, as neither is tested here. When the level has no entry, the arm keeps
// the reload speed and rounds it came with.
void PlayerController::ApplyWeaponLevel(bool infinite) {
    ArmControllerScript* arm = armScript.get();
    const std::string& id = weaponInfo->ID;
    const int level = WeaponRules::EffectiveLevel(id, UserData::GetWeaponLevel(id));
    const WeaponLevelInfo* entry = GameDataManager::GetWeaponLevelInfo(id, level);
    if (entry) {
        arm->currentReloadSpeed = entry->Reload;
        arm->ammo = arm->currentAmmo = infinite ? ArmControllerScript::kInfiniteAmmo : entry->Ammo;
    }
    // The growth term follows the game level; a model shown outside the game (no flow
    // controller: a preview, a content check) takes its level's attack as it stands.
    if (GameFlow::Instance)
        WeaponRules::ApplyLevelGrownAttack(*weaponInfo, level);
    else if (entry)
        weaponInfo->Attack = entry->Attack;
}

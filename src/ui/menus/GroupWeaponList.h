#pragma once
// The weapon shop of one slot: a row of every weapon that fits the slot above the
// detail area of the weapon picked in the row, where the player unlocks, upgrades
// and assigns weapons, or takes the offered free trial after a video.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/menus/WeaponDetailView.h"

class GroupWeaponItem;

class GroupWeaponList : public engine::Component {
    PM_COMPONENT(GroupWeaponList)
public:
    static constexpr int contentMaxCount = 6;

    int cacheSlotId = 0;
    std::vector<std::string> cacheWeaponList;
    std::string showWeaponId;
    int showWeaponLevel = 0;
    WeaponDetailView view;

    engine::Ref<engine::ScrollRect> WeaponSR;
    engine::Ref<engine::Transform> WeaponContent;
    std::string GroupWeaponItemPrefab = "UIPrefab/Shop/GroupWeaponItem";
    engine::Ref<engine::Image> ImgIconShowWeapon, PBAttack, PBAmmo, PBReload, ImgArrowAtkNumber,
        ImgArrowAmmoNumber, ImgArrowReloadNumber, ImgUnlockMoney, ImgUpgradeMoney;
    engine::Ref<engine::Text> TextAtkNumber, TextAmmoNumber, TextReloadNumber, TextNextAtkNumber,
        TextNextAmmoNumber, TextNextReloadNumber, TextLV, TextUnlock, TextUnlockLevel, TextUnlockMoney,
        TextUpgrade, TextUpgradeMoney, TextName;
    engine::Ref<engine::Button> BtnUnlock, BtnUpgrade;
    engine::Ref<engine::GameObject> ImgTrial, GroupUnlock, GroupUpgrade, GroupMax, ImgRedDot;

    void Init(int slotId);
    void OnSelectedWeapon(std::string id);
    void OnClickUnlock();
    void OnClickUpgrade();
    void OnClickClose();
    // The row's opening position: the slot's weapon in view, the right end when it is among the last six.
    static float InitialScroll(int assignedIndex, int count);

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowDetail();
    void RefreshRedDot();
    void OnRedDot();
    // An unlock or an upgrade paid: the chime and the panel's burst over the weapon.
    void Celebrate();
    engine::Routine ApplyScroll(float position);
};

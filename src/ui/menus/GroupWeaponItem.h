#pragma once
// One weapon in the shop's row: its icon (grey while locked), the marks for the
// slot's weapon and the one shown in the detail area, the new and upgrade dots,
// and the free-trial marks of the offered weapon.
#include <string>

#include "data/WeaponInfo.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class GroupWeaponItem : public engine::Component {
    PM_COMPONENT(GroupWeaponItem)
public:
    std::string weaponId;
    int currentSlotId = 0;
    engine::Ref<engine::Image> ImgIcon;
    engine::Ref<engine::GameObject> ImgBG, ImgLockedBG, ImgLockIcon, ImgUsed, ImgSelected, ImgNewWeapon,
        ImgCanUpgrade, ImgMaxLevelFreeTrial, ImgMaxLevelFreeTrialVideo;

    void Init(const std::string& weapon, int slot);
    void OnClickSelect();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshLook();
    void RefreshRedDots();
    void RefreshTrialMarks();
    void OnSelected(std::string id);
    void OnUnlocked(std::string id);
    void OnRedDot();
    void OnTrial();
    void ChooseTrial();
    bool IsOffered() const;
};

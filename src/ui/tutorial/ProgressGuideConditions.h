#pragma once
// The tutorial's questions answered from the saved game and the weapon rules.
#include "ui/tutorial/GuideConditions.h"

class ProgressGuideConditions : public GuideConditions {
public:
    bool IsSlotOwned(int slotId) const override;
    bool CanUnlockSlot(int slotId) const override;
    int SelectedSlot() const override;
    bool IsAutoFire() const override;
    bool HasChangedAutoFire() const override;
    std::vector<std::string> SlotWeapons(int slotId) const override;
    bool IsWeaponOwned(const std::string& weaponId) const override;
    bool CanUpgradeWeapon(const std::string& weaponId) const override;
    bool CanUnlockWeapon(const std::string& weaponId) const override;

    // The one instance the tutorial is given at start-up.
    static const ProgressGuideConditions& Shared();
};

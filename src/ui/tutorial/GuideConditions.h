#pragma once
// What the tutorial reads of the player's progress to decide whether a step can guide now.
// The menus implement it over the saved game and the weapon rules.
#include <string>
#include <vector>

class GuideConditions {
public:
    virtual ~GuideConditions() = default;
    virtual bool IsSlotOwned(int slotId) const = 0;
    virtual bool CanUnlockSlot(int slotId) const = 0;
    virtual int SelectedSlot() const = 0;
    virtual bool IsAutoFire() const = 0;
    virtual bool HasChangedAutoFire() const = 0;
    // The weapons that fit a slot, in table order.
    virtual std::vector<std::string> SlotWeapons(int slotId) const = 0;
    virtual bool IsWeaponOwned(const std::string& weaponId) const = 0;
    virtual bool CanUpgradeWeapon(const std::string& weaponId) const = 0;
    virtual bool CanUnlockWeapon(const std::string& weaponId) const = 0;
};

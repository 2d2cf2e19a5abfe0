#pragma once
// The saved game the flow reads and writes in this program: PlayerDataStore for the save
// points, UserData for the weapons, slots, automatic fire and the rate prompt.
#include "ui/flow/FlowSavedGame.h"

class StoredSavedGame final : public FlowSavedGame {
public:
    void Load() override;
    void Save() override;
    bool WeaponOwned(const std::string& weaponId) const override;
    int WeaponLevel(const std::string& weaponId) const override;
    bool SlotOwned(int slot) const override;
    std::optional<int> SelectedSlot() const override;
    std::string SlotWeaponId(int slot) const override;
    bool SelectSlot(int slot) override;
    bool CheckSlotCanUnlock(int slot) const override;
    void UnlockSlot(int slot, Callback done) override;
    bool GetAutoFire() const override;
    void SetAutoFire(bool on) override;
    bool IsNewRateShown() const override;
};

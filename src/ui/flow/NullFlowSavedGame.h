#pragma once
// No saved game: nothing is owned, nothing is selected (so the caller announces a selection
// itself), nothing is stored, and a weapon is at its first level.
#include "ui/flow/FlowSavedGame.h"

class NullFlowSavedGame : public FlowSavedGame {
public:
    void Load() override {}
    void Save() override {}
    bool WeaponOwned(const std::string&) const override { return false; }
    int WeaponLevel(const std::string&) const override { return 1; }
    bool SlotOwned(int) const override { return false; }
    std::optional<int> SelectedSlot() const override { return std::nullopt; }
    std::string SlotWeaponId(int) const override { return {}; }
    bool SelectSlot(int) override { return false; }
    bool CheckSlotCanUnlock(int) const override { return false; }
    void UnlockSlot(int, Callback) override {}
    bool GetAutoFire() const override { return false; }
    void SetAutoFire(bool) override {}
    bool IsNewRateShown() const override { return false; }
};

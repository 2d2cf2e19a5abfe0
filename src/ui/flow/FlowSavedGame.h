#pragma once
// The saved game the flow reads and writes: progress, owned weapons and slots, the selected
// slot, automatic fire and the rate prompt. Until one is installed nothing is owned, nothing
// is selected and nothing is stored.
#include <functional>
#include <optional>
#include <string>

class FlowSavedGame {
public:
    using Callback = std::function<void()>;

    virtual ~FlowSavedGame() = default;
    virtual void Load() {}
    virtual void Save() {}
    virtual bool WeaponOwned(const std::string& /*weaponId*/) const { return false; }
    // A weapon's upgrade level; the first level when nothing is saved.
    virtual int WeaponLevel(const std::string& /*weaponId*/) const { return 1; }
    virtual bool SlotOwned(int /*slot*/) const { return false; }
    virtual std::optional<int> SelectedSlot() const { return std::nullopt; }
    // The weapon placed in a slot (empty when none).
    virtual std::string SlotWeaponId(int /*slot*/) const { return {}; }
    // Selects a slot (which raises "EventUpdateSlotSelected"); false when nothing took the
    // selection, so the caller announces it itself.
    virtual bool SelectSlot(int /*slot*/) { return false; }
    virtual bool CheckSlotCanUnlock(int /*slot*/) const { return false; }
    virtual void UnlockSlot(int /*slot*/, Callback /*done*/) {}
    // Automatic fire: read, and written when the player toggles it.
    virtual bool GetAutoFire() const { return false; }
    virtual void SetAutoFire(bool /*on*/) {}
    // Whether the rate prompt has been shown for good.
    virtual bool IsNewRateShown() const { return false; }
};

#pragma once
// The saved game the flow reads and writes: progress, owned weapons and slots, the selected
// slot, automatic fire and the rate prompt. The program's is StoredSavedGame; NullFlowSavedGame
// owns, selects and stores nothing.
#include <functional>
#include <optional>
#include <string>

class FlowSavedGame {
public:
    using Callback = std::function<void()>;

    virtual ~FlowSavedGame() = default;
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual bool WeaponOwned(const std::string& weaponId) const = 0;
    // A weapon's upgrade level.
    virtual int WeaponLevel(const std::string& weaponId) const = 0;
    virtual bool SlotOwned(int slot) const = 0;
    virtual std::optional<int> SelectedSlot() const = 0;
    // The weapon placed in a slot (empty when none).
    virtual std::string SlotWeaponId(int slot) const = 0;
    // Selects a slot (which raises "EventUpdateSlotSelected"); false when nothing took the
    // selection, so the caller announces it itself.
    virtual bool SelectSlot(int slot) = 0;
    virtual bool CheckSlotCanUnlock(int slot) const = 0;
    virtual void UnlockSlot(int slot, Callback done) = 0;
    // Automatic fire: read, and written when the player toggles it.
    virtual bool GetAutoFire() const = 0;
    virtual void SetAutoFire(bool on) = 0;
    // Whether the rate prompt has been shown for good.
    virtual bool IsNewRateShown() const = 0;
};

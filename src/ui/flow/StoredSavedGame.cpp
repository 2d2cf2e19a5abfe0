/*
 * Answers the flow's questions about the saved game by forwarding each to the live player state,
 * and keeps no data of its own. Load and Save pass the current flow's player to the data store,
 * while the other calls go to PlayerState or UserData. The setters here do not write to the store
 * themselves.
 */
#include "ui/flow/StoredSavedGame.h"

#include <algorithm>

#include "common/GameFlow.h"
#include "common/PlayerState.h"
#include "progress/PlayerDataStore.h"
#include "progress/UserData.h"

namespace {

bool Contains(const auto& list, const auto& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void StoredSavedGame::Load() {
    PlayerDataStore::Load(GameFlow::Current().player);
}

void StoredSavedGame::Save() {
    PlayerDataStore::Save(GameFlow::Current().player);
}

bool StoredSavedGame::WeaponOwned(const std::string& weaponId) const {
    return Contains(PlayerState::Current().WeaponOwnedList, weaponId);
}

int StoredSavedGame::WeaponLevel(const std::string& weaponId) const {
    return UserData::GetWeaponLevel(weaponId);
}

bool StoredSavedGame::SlotOwned(int slot) const {
    return Contains(PlayerState::Current().SlotOwnedList, slot);
}

std::optional<int> StoredSavedGame::SelectedSlot() const {
    return PlayerState::Current().CurrentSelectedSlotId;
}

std::string StoredSavedGame::SlotWeaponId(int slot) const {
    // Uses find so that asking about a slot without an entry adds none; such a slot gives an empty
    // id.
    const auto it = PlayerState::Current().SlotWeaponIdDic.find(slot);
    return it != PlayerState::Current().SlotWeaponIdDic.end() ? it->second : std::string();
}

bool StoredSavedGame::SelectSlot(int slot) {
    UserData::SetCurrentUsedSlotId(slot);
    // Reports success for any slot, since the call above hands back no result here.
    return true;
}

bool StoredSavedGame::CheckSlotCanUnlock(int slot) const {
    return UserData::CheckSlotCanUnlock(slot);
}

void StoredSavedGame::UnlockSlot(int slot, Callback done) {
    UserData::UnlockSlot(slot, std::move(done));
}

bool StoredSavedGame::GetAutoFire() const {
    return PlayerState::Current().IsAUTOFire;
}

void StoredSavedGame::SetAutoFire(bool on) {
    PlayerState::Current().IsAUTOFire = on;
    // Set on each call, even when the value stays the same, so it records that a choice was made.
    PlayerState::Current().HasChangedAUTOFire = true;
}

bool StoredSavedGame::IsNewRateShown() const {
    return PlayerState::Current().IsNewRateShown;
}

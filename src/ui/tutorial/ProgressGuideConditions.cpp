/*
 * Answers the tutorial's questions by reading PlayerState, UserData and GameDataManager afresh at
 * each call. The class keeps no state of its own, so nothing has to be refreshed when progress
 * changes and one shared instance is enough.
 */
#include "ui/tutorial/ProgressGuideConditions.h"

#include <algorithm>

#include "common/PlayerState.h"
#include "data/GameDataManager.h"
#include "progress/UserData.h"

bool ProgressGuideConditions::IsSlotOwned(int slotId) const {
    return std::find(PlayerState::Current().SlotOwnedList.begin(), PlayerState::Current().SlotOwnedList.end(),
                     slotId) != PlayerState::Current().SlotOwnedList.end();
}

bool ProgressGuideConditions::CanUnlockSlot(int slotId) const {
    return UserData::CheckSlotCanUnlock(slotId);
}

int ProgressGuideConditions::SelectedSlot() const {
    return PlayerState::Current().CurrentSelectedSlotId;
}

bool ProgressGuideConditions::IsAutoFire() const {
    return PlayerState::Current().IsAUTOFire;
}

bool ProgressGuideConditions::HasChangedAutoFire() const {
    return PlayerState::Current().HasChangedAUTOFire;
}

std::vector<std::string> ProgressGuideConditions::SlotWeapons(int slotId) const {
    // Null table entries are left out, so positions count real weapons: a table of A, null, B
    // gives {A, B}, and B is the second weapon the tutorial's unlock step asks about. A slot
    // missing from the table gives an empty list, which callers must test before indexing.
    std::vector<std::string> ids;
    if (auto it = GameDataManager::WeaponDicBySlot.find(slotId); it != GameDataManager::WeaponDicBySlot.end())
        for (const auto& w : it->second)
            if (w) ids.push_back(w->ID);
    return ids;
}

bool ProgressGuideConditions::IsWeaponOwned(const std::string& weaponId) const {
    return std::find(PlayerState::Current().WeaponOwnedList.begin(),
                     PlayerState::Current().WeaponOwnedList.end(),
                     weaponId) != PlayerState::Current().WeaponOwnedList.end();
}

bool ProgressGuideConditions::CanUpgradeWeapon(const std::string& weaponId) const {
    // The upgrade rule needs the weapon's current level, which comes from the player's data.
    return GameDataManager::CheckWeaponCanUpgrade(weaponId, UserData::GetWeaponLevel(weaponId));
}

bool ProgressGuideConditions::CanUnlockWeapon(const std::string& weaponId) const {
    return GameDataManager::CheckWeaponCanUnlock(weaponId);
}

const ProgressGuideConditions& ProgressGuideConditions::Shared() {
    static const ProgressGuideConditions conditions;
    return conditions;
}

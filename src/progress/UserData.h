#pragma once
// The saved game's second half: the weapon and slot operations (unlocks, upgrades, the
// selection) on the player's state, the keys of the weapons, slots, idle earnings, automatic
// fire and the rate prompt, and the tutorial's records, which stay here because their type
// comes from the tutorial table: one set per process, loaded with the saved game and written
// at its save points.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/GuideInfo.h"

namespace engine {
class KeyValueStore;
}
class PlayerState;

class UserData {
public:
    static inline std::map<int, GuideInfo> GuideInfoDic;
    // The pending video unlock (not saved).
    static inline int videoUnlockSlotId = 0;
    static inline std::function<void()> videoUnlockSlotCallback;

    // Reads every key of this half (all but the tutorial's records into `player`), with its
    // default where it is missing.
    static void LoadUserData(PlayerState& player, engine::KeyValueStore& store);
    // Writes every key; the caller groups it with the rest of a save point. False when a
    // write failed.
    static bool SaveUserData(const PlayerState& player, engine::KeyValueStore& store);

    static bool CheckSlotCanUnlock(int slotId);
    // Unlocks by the slot's rule (level, diamonds, or a video); `callback` runs only on the
    // paths that unlock with diamonds or by video.
    static void UnlockSlot(int slotId, std::function<void()> callback);
    static void TryVideoUnlockSlot(int slotId, std::function<void()> callback);
    static void UnlockWeapon(const std::string& weaponId);
    static void UpdateSlotWeapon(int slotId, const std::string& weaponId);
    static int GetWeaponLevel(const std::string& weaponId);
    // compareLevel is at or past the weapon's last level record.
    static bool CheckWeaponMaxLevel(const std::string& weaponId, int compareLevel);
    static void UpdateWeaponLevel(const std::string& weaponId, int level);
    // Selects the slot and raises "EventUpdateSlotSelected" with it.
    static void SetCurrentUsedSlotId(int slotId);

    // The tutorial records of a fresh game, from the built-in step table.
    static std::map<int, GuideInfo> BuildGuideInfos();
    // A reloaded tutorial: unfinished steps wait again for their predecessor.
    static void NormaliseGuideInfos(std::map<int, GuideInfo>& infos);

    // "UserData": every field by name for the automation driver, with the unlock and weapon
    // operations as methods.
    static void RegisterNamedRoot();

private:
    static void AddOwnedSlot(int slotId);
};

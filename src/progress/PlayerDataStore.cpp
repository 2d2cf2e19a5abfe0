/*
 * Copies the player's state between PlayerState and the key-value store. Load reads through
 * StoredValues and repairs what it finds: low counts are raised, and unknown ids are dropped or
 * replaced by defaults. Save writes the same keys inside one batch, which is either committed as a
 * whole or rolled back. Both hand the rest of the progress to UserData with the same store.
 */
#include "progress/PlayerDataStore.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/StoredValues.h"
#include "progress/UserData.h"

using engine::KeyValueStore;

namespace {

// The stored list without repeats (first occurrences in order), or the one-element default
// when it is missing or empty; ids the catalogue no longer has are dropped with one line.
std::vector<std::string> UnlockedList(StoredValues& values, std::string_view key,
                                      const std::string& defaultId, const std::vector<std::string>& known) {
    std::vector<std::string> stored = values.ReadTextList(key);
    if (stored.empty()) stored = {defaultId};
    std::vector<std::string> ids;
    std::vector<std::string> dropped;
    for (const std::string& id : stored) {
        // Only kept ids are compared here. Stored a, b, a, x with a and b known gives the list a,
        // b, and x is reported as dropped.
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        // An empty catalogue switches the check off, so no id is lost when there is nothing to
        // compare with. The default counts as known even if the catalogue lacks it.
        const bool isKnown =
            known.empty() || id == defaultId || std::find(known.begin(), known.end(), id) != known.end();
        (isKnown ? ids : dropped).push_back(id);
    }
    // Reached with an empty list when each stored id was dropped; the result therefore has at
    // least one element.
    if (ids.empty()) ids = {defaultId};
    if (!dropped.empty()) {
        std::string text;
        for (const std::string& id : dropped) text += (text.empty() ? "" : ", ") + id;
        spdlog::warn("saved game: {} no longer known, dropped: {}", key, text);
    }
    return ids;
}

// A stored choice the catalogue no longer has falls back to the default with one line.
std::string KnownChoice(StoredValues& values, std::string_view key, const std::string& defaultId,
                        const std::vector<std::string>& known) {
    std::string id = values.ReadText(key, defaultId);
    // As in UnlockedList, an empty catalogue accepts any stored id. The fallback changes only the
    // loaded value; the store keeps the old id until the next save.
    if (known.empty() || id == defaultId || std::find(known.begin(), known.end(), id) != known.end())
        return id;
    spdlog::warn("saved game: {} '{}' no longer known, using '{}'", key, id, defaultId);
    return defaultId;
}

// A count below its least value (a wrapped or hand-edited store) starts from that value
// with one line; the value itself is kept in its backup key for repair.
int StoredCount(StoredValues& values, std::string_view key, int defaultValue, int least) {
    // A missing key yields the default. A stored coin count of -5 with a least value of 0 is
    // loaded as 0, and the text "-5" goes to the backup key.
    const int stored = values.ReadInt(key, defaultValue);
    if (stored >= least) return stored;
    spdlog::warn("saved game: {} {} is below {}; using {}", key, stored, least, least);
    values.WriteText(StoredValues::BackupKey(key), std::to_string(stored));
    return least;
}

// Win counts below zero count as none.
void ClampWinCounts(std::map<std::string, int>& wins) {
    // Works on the caller's map in place: a negative entry is set to 0 and keeps its name.
    for (auto& [name, count] : wins) {
        if (count >= 0) continue;
        spdlog::warn("saved game: {} of \"{}\" is {}; using 0", Texts::PrefabBreakTimes, name, count);
        count = 0;
    }
}

}  // namespace

void PlayerDataStore::Load(PlayerState& player) {
    Load(player, KeyValueStore::Instance());
}

// Fills the player from the given store and reports no failure: missing values take their
// defaults, and repairs are only logged. It can write to the store too, as StoredCount backs up a
// count that is too low.
void PlayerDataStore::Load(PlayerState& player, KeyValueStore& store) {
    StoredValues values(store);
    // The level starts at 1 and may not be lower, while the diamonds and coins below may be 0.
    player.currentLevel = StoredCount(values, Texts::CurrentLevel, 1, 1);
    player.Diamond = StoredCount(values, Texts::DiamondCount, 0, 0);
    player.Coin = StoredCount(values, Texts::PPKey_CoinCount, 0, 0);
    // The avatar choice is fixed to the default: the stored value is not read, and Save writes the
    // default under that key whatever the player holds.
    player.CurrentAvatarId = GameDataManager::DefaultAvatarId;
    player.IsRandomScene = values.ReadFlag(Texts::IsRandomScene, true);
    player.CurrentSceneName = KnownChoice(values, Texts::CurrentSceneName, GameDataManager::DefaultSceneId,
                                          GameDataManager::SceneBGs);
    player.CurrentSuperFireId =
        KnownChoice(values, Texts::CurrentSuperFireId, GameDataManager::DefaultSuperFireId,
                    GameDataManager::SuperFireIds);
    player.EnableVoice = values.ReadFlag(Texts::IsEnableVoice, true);
    player.EnableShake = values.ReadFlag(Texts::IsEnableShake, true);
    player.IsGDPRAgreed = values.ReadFlag(Texts::IsGDPRAgreed, false);

    player.UnlockedAvatarIds = UnlockedList(
        values, Texts::UnlockedAvatarIds, GameDataManager::DefaultAvatarId, GameDataManager::PlayerAvatarIds);
    player.UnlockedSceneIds = UnlockedList(values, Texts::UnlockedSceneIds, GameDataManager::DefaultSceneId,
                                           GameDataManager::SceneBGs);
    player.UnlockedSuperFireIds =
        UnlockedList(values, Texts::UnlockedSuperFireIds, GameDataManager::DefaultSuperFireId,
                     GameDataManager::SuperFireIds);

    // A read that yields no value becomes an empty map, so the player starts with no wins
    // recorded.
    player.PrefabBreakTimesDic = values.Read<std::map<std::string, int>>(Texts::PrefabBreakTimes)
                                     .value_or(std::map<std::string, int>{});
    ClampWinCounts(player.PrefabBreakTimesDic);
    player.CollectionRewardedIndexsDic =
        values.Read<std::map<std::string, std::vector<int>>>(Texts::CollectionRewardedTimes)
            .value_or(std::map<std::string, std::vector<int>>{});
    UserData::LoadUserData(player, store);
}

bool PlayerDataStore::Save(const PlayerState& player) {
    return Save(player, KeyValueStore::Instance());
}

// Returns true only when each value was written and the batch was committed. On false the caller
// must treat the state as not saved.
bool PlayerDataStore::Save(const PlayerState& player, KeyValueStore& store) {
    // Opened before the first write, so that the rollback below covers the writes of this save
    // point.
    KeyValueStore::Batch batch(store);
    StoredValues values(store);
    values.WriteInt(Texts::CurrentLevel, player.currentLevel);
    values.WriteInt(Texts::DiamondCount, player.Diamond);
    values.WriteInt(Texts::PPKey_CoinCount, player.Coin);
    values.WriteText(Texts::CurrentAvatarId, GameDataManager::DefaultAvatarId);
    values.WriteFlag(Texts::IsRandomScene, player.IsRandomScene);
    values.WriteText(Texts::CurrentSceneName, player.CurrentSceneName);
    values.WriteText(Texts::CurrentSuperFireId, player.CurrentSuperFireId);
    values.WriteFlag(Texts::IsEnableVoice, player.EnableVoice);
    values.WriteFlag(Texts::IsEnableShake, player.EnableShake);
    values.WriteFlag(Texts::IsGDPRAgreed, player.IsGDPRAgreed);
    values.WriteTextList(Texts::UnlockedAvatarIds, player.UnlockedAvatarIds);
    values.WriteTextList(Texts::UnlockedSceneIds, player.UnlockedSceneIds);
    values.WriteTextList(Texts::UnlockedSuperFireIds, player.UnlockedSuperFireIds);
    values.WriteJson(Texts::PrefabBreakTimes, player.PrefabBreakTimesDic);
    values.WriteJson(Texts::CollectionRewardedTimes, player.CollectionRewardedIndexsDic);
    // Runs even if a write above has already failed; both outcomes are judged together below. It
    // gets the same store, so its writes belong to the same save point.
    const bool progressStored = UserData::SaveUserData(player, store);
    if (values.failed() || !progressStored) {
        // One failed write undoes the whole save point.
        batch.Rollback();
        spdlog::error("saved game: a value could not be written; the save point was not stored");
        return false;
    }
    // The commit can fail as well, so its result is passed on to the caller.
    return batch.Commit();
}

/*
 * Loads, saves and changes the player's slots, weapons, weapon levels and tutorial records.
 * LoadUserData and SaveUserData work on the PlayerState they are given, while the unlock and
 * weapon operations change PlayerState::Current(); the tutorial records sit in the static
 * GuideInfoDic whichever player is passed. Defaults come from GameDataManager and StaticDatas, so
 * those tables have to be filled before a load. The operations do not call SaveUserData
 * themselves. A slot is unlocked at once by level or diamonds, or later by the reward callback of
 * a video, which finds its slot and callback in static fields.
 */
#include "progress/UserData.h"

#include <algorithm>
#include <set>

#include <spdlog/spdlog.h>

#include "common/EventDispatcher.h"
#include "common/GameFlow.h"
#include "common/GameHelper.h"
#include "common/MathUtils.h"
#include "common/MessageBoxModel.h"
#include "common/PlayerState.h"
#include "common/Texts.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "platform/core/Reflector.h"
#include "platform/resources/NamedRoots.h"
#include "progress/StoredValues.h"

using engine::KeyValueStore;

namespace {

// The operations act on the process's player state, which the flow holds too.
PlayerState& Player() {
    return PlayerState::Current();
}

// Keeps the first of equal items in their order: 3, 1, 3, 2 gives 3, 1, 2. It compares with ==
// alone, so T needs neither a hash nor an ordering.
template <class T>
std::vector<T> Distinct(const std::vector<T>& items) {
    std::vector<T> out;
    for (const T& item : items) {
        if (std::find(out.begin(), out.end(), item) == out.end()) out.push_back(item);
    }
    return out;
}

// Two slots may start with the same weapon, which must then be owned only once.
std::vector<std::string> DefaultOwnedWeapons() {
    std::vector<std::string> weapons;
    for (const auto& [slot, weaponId] : GameDataManager::DefaultWeaponBySlot) weapons.push_back(weaponId);
    return Distinct(weapons);
}

// Weapons the tables no longer know are dropped, with one line, so that nothing later looks
// up a record that is not there. Nothing is checked before the tables are loaded.
void DropUnknownWeapons(PlayerState& player) {
    const auto& known = GameDataManager::WeaponInfos;
    // An empty table would make every weapon look unknown and reset the player's list to the
    // starting weapons.
    if (known.empty()) return;
    std::vector<std::string> dropped;
    std::erase_if(player.WeaponOwnedList, [&](const std::string& id) {
        const bool unknown = !known.contains(id);
        if (unknown) dropped.push_back(id);
        return unknown;
    });
    // Nothing known left is the same as nothing stored: the starting weapons, as on a fresh
    // install (an empty list would leave the player unarmed until the next start).
    if (player.WeaponOwnedList.empty()) player.WeaponOwnedList = DefaultOwnedWeapons();
    // The slots need a pass of their own, since a weapon dropped from the owned list may still be
    // assigned to one. The old id is noted before the slot's default overwrites it, so an id that
    // was both owned and assigned is named twice in the log line.
    for (auto& [slot, weaponId] : player.SlotWeaponIdDic) {
        if (known.contains(weaponId)) continue;
        const auto fallback = GameDataManager::DefaultWeaponBySlot.find(slot);
        if (fallback == GameDataManager::DefaultWeaponBySlot.end()) continue;
        dropped.push_back(weaponId);
        weaponId = fallback->second;
    }
    if (!dropped.empty()) {
        std::string ids;
        for (const std::string& id : dropped) ids += (ids.empty() ? "" : ", ") + id;
        spdlog::warn("saved game: weapons no longer in the weapon table dropped: {}", ids);
    }
}

// Records of tutorial steps the built-in table does not have (a step removed by an
// update, a damaged store) are dropped with one line: they would trigger prefabs and
// targets nothing provides.
void DropUnknownGuides(std::map<int, GuideInfo>& infos) {
    const std::map<int, GuideInfo> known = UserData::BuildGuideInfos();
    std::string ids;
    // The predicate collects the ids while it decides: with steps 7 and 9 unknown, the log line
    // ends in "7, 9". When every record goes, the map is left empty and LoadUserData builds the
    // tutorial afresh.
    std::erase_if(infos, [&](const auto& entry) {
        if (known.contains(entry.first)) return false;
        ids += (ids.empty() ? "" : ", ") + std::to_string(entry.first);
        return true;
    });
    if (!ids.empty())
        spdlog::warn("saved game: tutorial steps no longer in the tutorial table dropped: {}", ids);
}

int CurrentLevel() {
    return GameFlow::Current().player.currentLevel;
}

void ShowLoading(bool show) {
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, show);
}

void LogSlotUnlocked(int slotId) {
    GameHelper::LogEvent(Texts::StatisticsEventUnlockSlot, {"slotId", std::to_string(slotId)});
}

}  // namespace

// A step without a predecessor (PreId below 1) starts active and the others wait: with step 1
// (PreId 0) and step 2 (PreId 1), only step 1 is active. Should two table rows share an Id, the
// later one wins.
std::map<int, GuideInfo> UserData::BuildGuideInfos() {
    std::map<int, GuideInfo> infos;
    for (const GuideStaticData& step : StaticDatas::GuideStaticDatas) {
        infos[step.Id] = GuideInfo{step.Id, step.PreId < 1 ? GuideState::Active : GuideState::Deactive, step};
    }
    return infos;
}

// Finished records are never changed, and the others look only at whether their predecessor is
// finished, so the order of the walk does not matter. With step 1 finished, step 2 after it
// becomes active, while step 3 after step 2 goes back to waiting even if it was saved as active.
void UserData::NormaliseGuideInfos(std::map<int, GuideInfo>& infos) {
    for (auto& [id, info] : infos) {
        if (info.GuideState == GuideState::Finished) continue;
        info.GuideState = GuideState::Deactive;
        const int preId = info.StaticData.PreId;
        const auto pre = infos.find(preId);
        if (pre != infos.end()) {
            if (pre->second.GuideState == GuideState::Finished) info.GuideState = GuideState::Active;
        } else if (preId <= 0) {
            // Reached only when no record has the id preId. A step that names no predecessor may
            // start; one with a positive PreId and no such record stays inactive.
            info.GuideState = GuideState::Active;
        }
    }
}

void UserData::LoadUserData(PlayerState& player, KeyValueStore& store) {
    StoredValues values(store);
    player.CurrentSelectedSlotId = values.ReadInt(Texts::PPKey_CurrentSelectedSlotId, 1);
    // Slots 3 and 4 are not restored as the selection: a game saved with slot 3 selected loads
    // with slot 1.
    if (player.CurrentSelectedSlotId == 3 || player.CurrentSelectedSlotId == 4)
        player.CurrentSelectedSlotId = 1;
    // Without a readable stored time, the time of this load is used instead of zero.
    player.LastEarningCycleTime =
        values.ReadDecimal(Texts::PPKey_LastEarningCycleTime, MathUtils::GetCurrentTimeSecond());
    player.GrandTotalEarning = values.ReadInt(Texts::PPKey_GrandTotalEarning, 0);
    // The key is missing until the player has toggled, because SaveUserData skips it, so a changed
    // configured default still reaches such players at their next load.
    player.IsAUTOFire = values.ReadFlag(Texts::PPKey_IsAUTOFire, StaticDatas::DefaultAUTOFire);
    player.IsNewRateShown = values.ReadFlag(Texts::IsNewRateShown, false);
    player.NewRatePanelShowTimes = values.ReadInt(Texts::NewRatePanelShowTimes, 0);
    player.HasChangedAUTOFire = values.ReadFlag(Texts::PPKey_HasChangedAUTOFire, false);

    // An empty stored list counts as missing, here and for the weapons and their slots, so the
    // player gets the starting set instead of nothing. Stored lists are taken as they are; only
    // the defaults have repeats removed.
    auto slots = values.Read<std::vector<int>>(Texts::PPKey_SlotOwnedList);
    player.SlotOwnedList = slots && !slots->empty() ? *slots : Distinct(GameDataManager::DefaultSlotIds);
    auto weapons = values.Read<std::vector<std::string>>(Texts::PPKey_WeaponOwnedList);
    player.WeaponOwnedList = weapons && !weapons->empty() ? *weapons : DefaultOwnedWeapons();
    // The JSON library reads a map with int keys from an array of pairs, not from an object, so
    // this map and the tutorial's need IntKeyMap. One bad member name rejects the whole map, and
    // the default replaces it.
    auto slotWeapons = values.ReadConverted<std::map<int, std::string>>(
        Texts::PPKey_SlotWeaponIdDic,
        [](const nlohmann::json& j) { return IntKeyMap::FromJson<std::string>(j); });
    player.SlotWeaponIdDic =
        slotWeapons && !slotWeapons->empty() ? *slotWeapons : GameDataManager::DefaultWeaponBySlot;
    // Empty is a valid state here, unlike for the lists above: GetWeaponLevel takes a weapon
    // without an entry as level 0.
    player.WeaponLevelDic = values.Read<std::map<std::string, int>>(Texts::PPKey_WeaponLevelDic)
                                .value_or(std::map<std::string, int>{});
    auto guides = values.ReadConverted<std::map<int, GuideInfo>>(
        Texts::PPKey_GuideInfoDic, [](const nlohmann::json& j) { return IntKeyMap::FromJson<GuideInfo>(j); });
    // Must come before the test for empty, so that records which are all unknown lead to a fresh
    // tutorial and not to an empty one.
    if (guides) DropUnknownGuides(*guides);
    if (guides && !guides->empty()) {
        // This replaces the records of the whole process, even when `player` is not the current
        // player state.
        GuideInfoDic = std::move(*guides);
        NormaliseGuideInfos(GuideInfoDic);
    } else {
        GuideInfoDic = BuildGuideInfos();
    }
    // Comes last because it corrects both the owned list and the slot map, which have to be filled
    // by then.
    DropUnknownWeapons(player);
}

// A failed write does not stop the later ones; `values` remembers it and the result tells the
// caller once, at the end. The tutorial records written are the static ones, not part of `player`.
bool UserData::SaveUserData(const PlayerState& player, KeyValueStore& store) {
    StoredValues values(store);
    values.WriteInt(Texts::PPKey_CurrentSelectedSlotId, player.CurrentSelectedSlotId);
    values.WriteDecimal(Texts::PPKey_LastEarningCycleTime, player.LastEarningCycleTime);
    values.WriteInt(Texts::PPKey_GrandTotalEarning, player.GrandTotalEarning);
    values.WriteFlag(Texts::PPKey_HasChangedAUTOFire, player.HasChangedAUTOFire);
    // Until the player toggles, the configured default keeps applying.
    if (player.HasChangedAUTOFire) values.WriteFlag(Texts::PPKey_IsAUTOFire, player.IsAUTOFire);
    values.WriteFlag(Texts::IsNewRateShown, player.IsNewRateShown);
    values.WriteInt(Texts::NewRatePanelShowTimes, player.NewRatePanelShowTimes);
    values.WriteJson(Texts::PPKey_SlotWeaponIdDic, IntKeyMap::ToJson(player.SlotWeaponIdDic));
    values.WriteJson(Texts::PPKey_SlotOwnedList, player.SlotOwnedList);
    values.WriteJson(Texts::PPKey_WeaponOwnedList, player.WeaponOwnedList);
    values.WriteJson(Texts::PPKey_WeaponLevelDic, player.WeaponLevelDic);
    values.WriteJson(Texts::PPKey_GuideInfoDic, IntKeyMap::ToJson(GuideInfoDic));
    return !values.failed();
}

// For the two combined rules only the level is tested: a player who has reached it but is short of
// diamonds still gets true, and UnlockSlot then offers the video. A slot without an unlock record,
// or with another rule, gives false.
bool UserData::CheckSlotCanUnlock(int slotId) {
    const auto info = GameDataManager::SlotUnlockInfoDic.find(slotId);
    if (info == GameDataManager::SlotUnlockInfoDic.end()) return false;
    switch (info->second.UnlockType) {
        case UnlockType::Level:
        case UnlockType::LevelAndDiamond:
        case UnlockType::LevelAndVideo:
            return CurrentLevel() >= info->second.UnlockLevel;
        case UnlockType::Diamond:
            return GameFlow::Current().player.CanAfford({.diamonds = info->second.UnlockDiamond});
        default:
            return false;
    }
}

// Keeps the owned list free of repeats. TryVideoUnlockSlot does not ask whether the slot is
// already owned, so its reward relies on this test.
void UserData::AddOwnedSlot(int slotId) {
    if (std::find(Player().SlotOwnedList.begin(), Player().SlotOwnedList.end(), slotId) ==
        Player().SlotOwnedList.end()) {
        Player().SlotOwnedList.push_back(slotId);
    }
}

// Does not test the level itself, so CheckSlotCanUnlock has to be asked first. An owned slot, or
// one without an unlock record, is left alone without running the callback.
void UserData::UnlockSlot(int slotId, std::function<void()> callback) {
    if (std::find(Player().SlotOwnedList.begin(), Player().SlotOwnedList.end(), slotId) !=
        Player().SlotOwnedList.end())
        return;
    const auto found = GameDataManager::SlotUnlockInfoDic.find(slotId);
    if (found == GameDataManager::SlotUnlockInfoDic.end()) return;
    const SlotUnlockInfo& info = found->second;
    GameFlow& flow = GameFlow::Current();
    switch (info.UnlockType) {
        case UnlockType::Level:
            AddOwnedSlot(slotId);
            flow.UpdateRedDot();
            LogSlotUnlocked(slotId);
            break;
        case UnlockType::Diamond:
            // Owned before it is paid: paying refreshes the slot buttons, which must see it.
            if (!flow.player.CanAfford({.diamonds = info.UnlockDiamond})) return;
            AddOwnedSlot(slotId);
            flow.Spend({.diamonds = info.UnlockDiamond});
            flow.UpdateRedDot();
            LogSlotUnlocked(slotId);
            break;
        case UnlockType::LevelAndDiamond:
            // Unlike the diamonds-only rule, which just returns, a player with 30 diamonds for a
            // price of 50 is offered the video here. The action holds copies of slotId and
            // callback, so it can run after this call has returned.
            if (!flow.player.CanAfford({.diamonds = info.UnlockDiamond})) {
                MessageBoxModel offer{std::string(Texts::String_NOT_ENOUGH_DIAMONDS_WATCH_VIDEO),
                                      [slotId, callback] { TryVideoUnlockSlot(slotId, callback); },
                                      {}};
                EventDispatcher::TriggerEvent(Texts::EventShowMessageBox, true, offer);
                return;
            }
            AddOwnedSlot(slotId);
            flow.Spend({.diamonds = info.UnlockDiamond});
            flow.UpdateRedDot();
            LogSlotUnlocked(slotId);
            // Runs last, so the callback finds the slot owned and the diamonds spent.
            if (callback) callback();
            break;
        case UnlockType::LevelAndVideo:
            TryVideoUnlockSlot(slotId, std::move(callback));
            break;
        default:
            break;
    }
}

// The slot and callback wait in static fields until the reward arrives, so one unlock can be
// pending at a time: a second call before then replaces both, and the reward goes to the newer
// slot.
void UserData::TryVideoUnlockSlot(int slotId, std::function<void()> callback) {
    videoUnlockSlotId = slotId;
    videoUnlockSlotCallback = std::move(callback);
    const std::string level = std::to_string(CurrentLevel());
    GameHelper::LogEvent(Texts::StatisticsEventUnlockSlotVideo, {"level", level});
    ShowLoading(true);
    auto reward = [](const engine::AdPlacement&) {
        ShowLoading(false);
        // The level is read again, as this runs later than the request and need not find the level
        // that was sent with it.
        GameHelper::LogEvent(Texts::StatisticsEventUnlockSlotVideoSucceed,
                             {"level", std::to_string(CurrentLevel())});
        AddOwnedSlot(videoUnlockSlotId);
        GameFlow::Current().UpdateRedDot();
        LogSlotUnlocked(videoUnlockSlotId);
        if (videoUnlockSlotCallback) {
            // A copy is called because the callback may itself start another video unlock, which
            // would assign videoUnlockSlotCallback while it is still running.
            const std::function<void()> done = videoUnlockSlotCallback;
            done();
        }
    };
    // Grants nothing: the slot is unlocked by `reward` alone, so a video that ends without a
    // reward only takes the loading display away.
    auto end = [] { ShowLoading(false); };
    auto fail = [](const engine::AdError&) {
        ShowLoading(false);
        EventDispatcher::TriggerEvent(
            Texts::EventShowMessageBox, true,
            MessageBoxModel{std::string(Texts::String_VIDEO_PLAYED_FAILED), {}, {}});
    };
    GameHelper::PlayRewardVideo(reward, end, fail, Texts::VideoParameterUnlockSlot, level,
                                GameFlow::Current().CurrentPrefabName());
}

// The early return keeps the list free of repeats and logs the event once per weapon. The id is
// not looked up in the weapon table here; an unknown one is dropped at the next load.
void UserData::UnlockWeapon(const std::string& weaponId) {
    if (std::find(Player().WeaponOwnedList.begin(), Player().WeaponOwnedList.end(), weaponId) !=
        Player().WeaponOwnedList.end())
        return;
    Player().WeaponOwnedList.push_back(weaponId);
    GameHelper::LogEvent(Texts::StatisticsEventUnlockWeapon, {"weaponId", weaponId});
}

// Adds the slot if it has no entry yet. Neither the owned slots nor the owned weapons are
// consulted.
void UserData::UpdateSlotWeapon(int slotId, const std::string& weaponId) {
    Player().SlotWeaponIdDic[slotId] = weaponId;
}

int UserData::GetWeaponLevel(const std::string& weaponId) {
    // Uses find and not [], which would add a level 0 entry for each weapon asked about, and that
    // entry would then be saved.
    const auto found = Player().WeaponLevelDic.find(weaponId);
    return found == Player().WeaponLevelDic.end() ? 0 : found->second;
}

bool UserData::CheckWeaponMaxLevel(const std::string& weaponId, int compareLevel) {
    const auto levels = GameDataManager::WeaponLevelInfos.find(weaponId);
    const int count =
        levels == GameDataManager::WeaponLevelInfos.end() ? 0 : static_cast<int>(levels->second.size());
    // Levels count from 0, so with 5 records the last level is 4: 4 gives true and 3 gives false.
    // A weapon without records has count 0 and is at its maximum from level 0 on.
    return compareLevel >= count - 1;
}

// Takes the new level itself, not a step to add, and does not compare it with the level table;
// CheckWeaponMaxLevel is the test for that.
void UserData::UpdateWeaponLevel(const std::string& weaponId, int level) {
    Player().WeaponLevelDic[weaponId] = level;
    GameHelper::LogEvent(Texts::StatisticsEventUpgradeWeaponLevel,
                         {"weaponId", weaponId, "level", std::to_string(level)});
}

void UserData::SetCurrentUsedSlotId(int slotId) {
    // Stored before the event is raised, so that a listener reading CurrentSelectedSlotId sees the
    // new slot. The event is raised even when the slot was already selected.
    Player().CurrentSelectedSlotId = slotId;
    EventDispatcher::TriggerEvent(Texts::EventUpdateSlotUsed, slotId);
}

namespace {

// Int-keyed maps read and write as objects with decimal member names, as they are stored.
template <class T>
void IntMapField(engine::Reflector& r, std::string_view name, std::map<int, T>& map) {
    // The field works on a JSON copy, which is converted back only when values are coming in.
    // FromJson builds a separate map first, so a value that cannot be converted is logged and
    // leaves the old map untouched.
    nlohmann::json json = IntKeyMap::ToJson(map);
    r.Field(name, json);
    if (!r.reading()) return;
    try {
        map = IntKeyMap::FromJson<T>(json);
    } catch (const std::exception& e) {
        spdlog::error("UserData.{}: {}", name, e.what());
    }
}

// A driver method for an operation without a result.
template <class F>
engine::Reflector::MethodFn Void(F operation) {
    // The operation is copied into the returned function, which outlives this call, and a null
    // JSON value stands for the absent result.
    return [operation](const nlohmann::json& args) {
        operation(args);
        return nlohmann::json();
    };
}

}  // namespace

void UserData::RegisterNamedRoot() {
    // Player() is called each time the lambda runs, not at registration, so the fields belong to
    // the player state current at that moment. Setting a field bypasses the operations: no event
    // is raised and no repeat is filtered out.
    engine::NamedRoots::Register("UserData", [](engine::Reflector& r) {
        IntMapField(r, "SlotWeaponIdDic", Player().SlotWeaponIdDic);
        r.Field("WeaponOwnedList", Player().WeaponOwnedList);
        r.Field("SlotOwnedList", Player().SlotOwnedList);
        r.Field("WeaponLevelDic", Player().WeaponLevelDic);
        IntMapField(r, "GuideInfoDic", GuideInfoDic);
        r.Field("LastEarningCycleTime", Player().LastEarningCycleTime);
        r.Field("GrandTotalEarning", Player().GrandTotalEarning);
        r.Field("IsAUTOFire", Player().IsAUTOFire);
        r.Field("HasChangedAUTOFire", Player().HasChangedAUTOFire);
        r.Field("IsNewRateShown", Player().IsNewRateShown);
        r.Field("NewRatePanelShowTimes", Player().NewRatePanelShowTimes);
        r.Field("CurrentSelectedSlotId", Player().CurrentSelectedSlotId);
        r.Field("videoUnlockSlotId", videoUnlockSlotId);
        // Arguments go by position, and at() and get() throw when one is missing or of the wrong
        // type, before the operation changes anything.
        r.Method("CheckSlotCanUnlock", [](const nlohmann::json& a) {
            return nlohmann::json(CheckSlotCanUnlock(a.at(0).get<int>()));
        });
        // The driver has no callback to give; the unlock paths test for an empty one before
        // calling it.
        r.Method("UnlockSlot",
                 Void([](const nlohmann::json& a) { UnlockSlot(a.at(0).get<int>(), nullptr); }));
        r.Method("TryVideoUnlockSlot",
                 Void([](const nlohmann::json& a) { TryVideoUnlockSlot(a.at(0).get<int>(), nullptr); }));
        r.Method("UnlockWeapon",
                 Void([](const nlohmann::json& a) { UnlockWeapon(a.at(0).get<std::string>()); }));
        r.Method("UpdateSlotWeapon", Void([](const nlohmann::json& a) {
                     UpdateSlotWeapon(a.at(0).get<int>(), a.at(1).get<std::string>());
                 }));
        r.Method("GetWeaponLevel", [](const nlohmann::json& a) {
            return nlohmann::json(GetWeaponLevel(a.at(0).get<std::string>()));
        });
        r.Method("UpdateWeaponLevel", Void([](const nlohmann::json& a) {
                     UpdateWeaponLevel(a.at(0).get<std::string>(), a.at(1).get<int>());
                 }));
        r.Method("SetCurrentUsedSlotId",
                 Void([](const nlohmann::json& a) { SetCurrentUsedSlotId(a.at(0).get<int>()); }));
    });
}

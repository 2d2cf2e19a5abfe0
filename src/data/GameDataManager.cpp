/*
 * Builds the tables that are fixed in code and answers questions about them and about the tables
 * that GameDataLoader fills in. Weapon records are held by shared pointer, so WeaponInfos and
 * WeaponDicBySlot can refer to the same object and a change made through one shows in the other.
 * The coin and unlock methods take the player's level and money from GameFlow::Current() on each
 * call and keep nothing themselves. RegisterNamedRoot exposes the static fields by name for
 * reading and writing, with a separate path for weapon writes that preserves the sharing.
 */
#include "data/GameDataManager.h"

#include <cmath>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "common/BoundedCount.h"
#include "common/GameFlow.h"
#include "data/StaticDatas.h"
#include "data/WeaponRules.h"
#include "platform/core/Reflector.h"
#include "platform/resources/NamedRoots.h"

namespace {

// Pairs each unlock level with the scene id at the same position, so SceneBGs must already be
// built and hold at least as many ids as there are levels, 18 now.
std::vector<SceneBGUnlockInfo> BuildSceneUnlocks() {
    const int levels[] = {0, 10, 25, 35, 50, 80, 115, 155, 200, 250, 305, 365, 430, 500, 575, 655, 740, 830};
    std::vector<SceneBGUnlockInfo> list;
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        const std::string id = GameDataManager::SceneBGs[i];
        // The first scene is open from the start; the others need their level from the table.
        const UnlockType type = i == 0 ? UnlockType::Unlocked : UnlockType::LevelAndDiamond;
        list.push_back({id, type, levels[i], 0});
    }
    return list;
}

// Numbers below 10 get a leading zero, so the ids run from "Scenes_01" through "Scenes_09" and
// "Scenes_10" to "Scenes_18".
std::vector<std::string> BuildSceneIds() {
    std::vector<std::string> ids;
    for (int i = 1; i <= 18; ++i)
        ids.push_back(i < 10 ? "Scenes_0" + std::to_string(i) : "Scenes_" + std::to_string(i));
    return ids;
}

std::string PpEffect(const char* name) {
    return std::string("Effects/RawArts/pp/") + name;
}

// The order must match SuperFireIds, because FindSuperFireInfo finds the position of an id there
// and uses it as an index here. Adding or moving an entry means changing both lists.
std::vector<SuperFireInfo> BuildSuperFires() {
    const std::vector<std::string> hit{"Sounds/Hit1"};
    std::vector<SuperFireInfo> list(5);
    list[0] = {"SF_01",
               "BigBall",
               UnlockType::Unlocked,
               0,
               0,
               SuperFireType::BigBullet,
               PpEffect("effects_SF_01_02"),
               PpEffect("effects_SF_01_01"),
               PpEffect("effects_SF_01_03"),
               "Sounds/bigball",
               hit};
    list[1] = {"SF_02",
               "Shotgun",
               UnlockType::LevelAndDiamond,
               10,
               1500,
               SuperFireType::ManyBullets,
               PpEffect("effects_SF_02_02"),
               PpEffect("effects_SF_02_01"),
               PpEffect("effects_SF_02_03"),
               "Sounds/Shoot1",
               hit};
    list[2] = {"SF_03",
               "Laser",
               UnlockType::LevelAndDiamond,
               20,
               2300,
               SuperFireType::Laser,
               "",
               PpEffect("effects_SF_03_01"),
               PpEffect("effects_SF_03_03"),
               "Sounds/lightning_loop",
               hit};
    // SF_05 comes before SF_04 here, as it does in SuperFireIds. It has no effect paths and no
    // sounds, so code that uses this record must cope with empty strings and an empty hit list.
    list[3] = {"SF_05",
               "ContinuousFire",
               UnlockType::LevelAndDiamond,
               25,
               2700,
               SuperFireType::ContinuousFire,
               "",
               "",
               "",
               "",
               {}};
    list[4] = {"SF_04",
               "BlackHole",
               UnlockType::LevelAndDiamond,
               30,
               3000,
               SuperFireType::Hole,
               PpEffect("effects_SF_04_02"),
               "",
               "",
               "Sounds/blackhole",
               hit};
    return list;
}

std::vector<CollectionInfo> BuildCollections() {
    CollectionInfo valentine;
    valentine.Id = "Valentine";
    valentine.Levels = {"Boss1",  "Boss40", "Boss4",  "Boss30", "Boss25",
                        "Boss20", "Boss8",  "Boss16", "Boss12"};
    valentine.Rewards = {{3, RewardType::Diamond, "Dimond", 250}, {6, RewardType::Diamond, "Dimond", 500}};
    return {valentine};
}

// The record of an id, created when the id is new.
WeaponInfo& SharedRecord(const std::string& id) {
    // For a new id operator[] inserts a null pointer. Holding it by reference lets the next line
    // put the fresh record into the map itself; a null left under a known id is filled the same
    // way.
    WeaponInfoPtr& record = GameDataManager::WeaponInfos[id];
    if (!record) record = std::make_shared<WeaponInfo>();
    return *record;
}

// Writes through the automation driver change the shared weapon records in place, so
// the slot lists and every holder of a record see the new values.
void ReadSharedWeapons(const nlohmann::json& fields) {
    // An exception ends the write with a log entry and goes no further. Records changed before it
    // keep their new values, but the slot lists stay as they were, since they are replaced only at
    // the end.
    try {
        // A missing or non-object WeaponInfos is skipped. Ids that are not named in it keep their
        // records.
        if (const auto infos = fields.find("WeaponInfos"); infos != fields.end() && infos->is_object()) {
            for (const auto& [id, value] : infos->items()) from_json(value, SharedRecord(id));
        }
        const auto slots = fields.find("WeaponDicBySlot");
        // Without this key the slot lists stay untouched; with it they are replaced as a whole, so
        // a slot left out of the input disappears.
        if (slots == fields.end()) return;
        std::map<int, std::vector<WeaponInfoPtr>> lists;
        // Each entry is a pair of slot number and weapon array, as in [[1, [{"ID": "1001"}]]],
        // which is how a map with integer keys looks in JSON.
        for (const auto& entry : *slots) {
            auto& list = lists[entry.at(0).get<int>()];
            for (const auto& value : entry.at(1)) {
                const std::string id = value.at("ID").get<std::string>();
                from_json(value, SharedRecord(id));
                // Puts the map's own pointer in the list instead of a copy, so the slot and the id
                // lead to one record.
                list.push_back(GameDataManager::WeaponInfos.at(id));
            }
        }
        GameDataManager::WeaponDicBySlot = std::move(lists);
    } catch (const std::exception& e) {
        spdlog::error("GameDataManager: weapon records not written: {}", e.what());
    }
}

}  // namespace

// Besides giving each slot its default weapon, the keys are the list of valid slots:
// GameDataLoader refuses a weapon whose SlotLimit names any other number.
std::map<int, std::string> GameDataManager::DefaultWeaponBySlot{
    {0, "1022"}, {1, "1001"}, {2, "1012"}, {3, "1052"}, {4, "1081"}};
// Slots 1, 3 and 4 have no entry, so a lookup must allow for a missing key.
std::map<int, SlotUnlockInfo> GameDataManager::SlotUnlockInfoDic{{0, {UnlockType::Level, 5, 0}},
                                                                 {2, {UnlockType::LevelAndDiamond, 10, 200}}};
// Must stay above SceneBGUnlockInfoDatas. Statics in one source file are initialised from top to
// bottom, and BuildSceneUnlocks reads this list by index.
std::vector<std::string> GameDataManager::SceneBGs = BuildSceneIds();
std::vector<SceneBGUnlockInfo> GameDataManager::SceneBGUnlockInfoDatas = BuildSceneUnlocks();
std::vector<std::string> GameDataManager::SuperFireIds{"SF_01", "SF_02", "SF_03", "SF_05", "SF_04"};
std::vector<SuperFireInfo> GameDataManager::SuperFireInfoDatas = BuildSuperFires();
std::vector<CollectionInfo> GameDataManager::CollectionInfoDatas = BuildCollections();

// Rounds the level divided by the factor up to a whole step and multiplies it by the base drop, so
// a ratio of 2.1 pays three times the base. At level 0 the result is 0.
int GameDataManager::GetBaseEnemyDropCoinCount() {
    // Single-precision division, as the economy was tuned with it (7 / 0.7 gives 10, not 11).
    const float ratio =
        static_cast<float>(GameFlow::Current().player.currentLevel) / StaticDatas::EnemyDropCoinFactor;
    // A level near the largest int makes the product leave the int range: it stops there.
    return BoundedCount::Clamp(static_cast<double>(StaticDatas::BaseEnemyDropCoin) * std::ceil(ratio));
}

// The two bonuses multiply: a boss killed by a head shot earns the base drop times both ratios.
// Each product is bounded separately, because the first may already be very large.
int GameDataManager::GetKillCoinCount(bool isBoss, bool isHeadKill) {
    int coins = GetBaseEnemyDropCoinCount();
    if (isBoss) coins = BoundedCount::Mul(coins, StaticDatas::BossCoinRatio);
    if (isHeadKill) coins = BoundedCount::Mul(coins, StaticDatas::HeadKillCoinRatio);
    return coins;
}

int GameDataManager::GetHealthAsCoinCount() {
    return BoundedCount::Mul(GetBaseEnemyDropCoinCount(), StaticDatas::HPConvertToCoinRatio);
}

// Returns the shared record itself, so a change made through the reference reaches the slot lists
// too. An unknown id or a null record throws; callers that are unsure of an id must be ready for
// that.
WeaponInfo& GameDataManager::GetWeaponInfo(const std::string& weaponId) {
    const auto it = WeaponInfos.find(weaponId);
    if (it == WeaponInfos.end() || !it->second)
        throw std::out_of_range("unknown weapon id \"" + weaponId + "\"");
    return *it->second;
}

// Levels count from 0. With five levels, 7 is read as 4 and -1 as 0, each with a warning in the
// log. Only a weapon without a level list gives nullptr. The pointer leads into the table, so it
// must not be kept across a reload.
const WeaponLevelInfo* GameDataManager::GetWeaponLevelInfo(const std::string& weaponId, int level) {
    const auto it = WeaponLevelInfos.find(weaponId);
    if (it == WeaponLevelInfos.end() || it->second.empty()) return nullptr;
    const int last = static_cast<int>(it->second.size()) - 1;
    if (level < 0 || level > last) {
        const int clamped = level < 0 ? 0 : last;
        spdlog::warn("GetWeaponLevelInfo: weapon {} has no level {}, using {}", weaponId, level, clamped);
        level = clamped;
    }
    return &it->second[static_cast<std::size_t>(level)];
}

bool GameDataManager::CheckWeaponCanUnlock(const std::string& weaponId) {
    const GameFlow& menu = GameFlow::Current();
    // An unknown id throws from GetWeaponInfo before any rule is asked.
    return WeaponRules::CanUnlock(GetWeaponInfo(weaponId), menu.player.currentLevel, menu.player.Coin,
                                  menu.player.Diamond);
}

bool GameDataManager::CheckWeaponCanUpgrade(const std::string& weaponId, int storedLevel) {
    const GameFlow& menu = GameFlow::Current();
    return WeaponRules::CanUpgrade(weaponId, storedLevel, menu.player.Coin, menu.player.Diamond);
}

const SuperFireInfo* GameDataManager::FindSuperFireInfo(const std::string& id) {
    const auto it = std::find(SuperFireIds.begin(), SuperFireIds.end(), id);
    // An id that is not found gives the size of SuperFireIds as its index. That lies past the end
    // of the records while both lists are equally long, so the range test below also covers
    // unknown ids.
    const auto index = static_cast<std::size_t>(it - SuperFireIds.begin());
    return index < SuperFireInfoDatas.size() ? &SuperFireInfoDatas[index] : nullptr;
}

// Scans in file order, so the first of two records with the same path wins. The pointer is valid
// only until SceneInfos is reloaded or cleared.
const SceneInfo* GameDataManager::FindSceneInfo(const std::string& sceneId) {
    for (const SceneInfo& info : SceneInfos)
        if (info.ScenePrefabPath == sceneId) return &info;
    return nullptr;
}

// Empties the holders that LoadAll tests, so its next call reads every table again. Tables built
// in this file, such as SceneBGs, stay. Weapon records live on while someone else still holds a
// pointer to them.
void GameDataManager::ClearLoadedTables() {
    SceneInfos.clear();
    ActorInfos.clear();
    LevelInfos.clear();
    BossInfos.clear();
    RandomSubLevelLibrary.clear();
    RandomBossLevelLibrary.clear();
    WeaponIds.clear();
    WeaponInfos.clear();
    WeaponDicBySlot.clear();
    WeaponLevelInfos.clear();
    // The maxima go back to values above zero, so dividing by one of them stays defined while no
    // table is loaded.
    WeaponMaxAmmo = 1;
    WeaponMaxAttack = 1.0;
    WeaponMaxReload = 0.1f;
}

void GameDataManager::RegisterNamedRoot() {
    // The callback captures nothing, since all the fields are static, and it serves both
    // directions. Derived values are plain fields here: writing LevelInfos does not rebuild
    // RandomSubLevelLibrary, nor does writing WeaponLevelInfos recompute the maxima, so they must
    // be written along with their tables.
    engine::NamedRoots::Register("GameDataManager", [](engine::Reflector& r) {
        r.Field("DefaultAvatarId", DefaultAvatarId);
        r.Field("DefaultSceneId", DefaultSceneId);
        r.Field("DefaultSuperFireId", DefaultSuperFireId);
        r.Field("LevelSucceedTimes", LevelSucceedTimes);
        r.Field("LevelFailedTimes", LevelFailedTimes);
        r.Field("RandomSubLevelLibrary", RandomSubLevelLibrary);
        r.Field("RandomBossLevelLibrary", RandomBossLevelLibrary);
        r.Field("RandomSubLevelDic", RandomSubLevelDic);
        r.Field("PlayerAvatarIds", PlayerAvatarIds);
        r.Field("WeaponIds", WeaponIds);
        // Incoming weapons take the path that keeps one record per id across both containers.
        // Going out, the containers are only read, so plain fields are enough.
        if (r.reading()) {
            ReadSharedWeapons(r.input());
        } else {
            r.Field("WeaponInfos", WeaponInfos);
            r.Field("WeaponDicBySlot", WeaponDicBySlot);
        }
        r.Field("WeaponLevelInfos", WeaponLevelInfos);
        r.Field("WeaponMaxAmmo", WeaponMaxAmmo);
        r.Field("WeaponMaxAttack", WeaponMaxAttack);
        r.Field("WeaponMaxReload", WeaponMaxReload);
        r.Field("CurrentWeaponMaxLevelTrailInterval", CurrentWeaponMaxLevelTrailInterval);
        r.Field("DefaultSlotIds", DefaultSlotIds);
        r.Field("DefaultWeaponBySlot", DefaultWeaponBySlot);
        r.Field("SlotUnlockInfoDic", SlotUnlockInfoDic);
        r.Field("SceneBGs", SceneBGs);
        r.Field("SceneBGUnlockInfoDatas", SceneBGUnlockInfoDatas);
        r.Field("SuperFireIds", SuperFireIds);
        r.Field("SuperFireInfoDatas", SuperFireInfoDatas);
        r.Field("CollectionInfoDatas", CollectionInfoDatas);
        r.Field("LevelInfos", LevelInfos);
        r.Field("BossInfos", BossInfos);
        r.Field("ActorInfos", ActorInfos);
        r.Field("SceneInfos", SceneInfos);
    });
}

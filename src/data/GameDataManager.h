#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ActorInfo.h"
#include "data/CollectionInfo.h"
#include "data/LevelInfo.h"
#include "data/SceneBGUnlockInfo.h"
#include "data/SceneInfo.h"
#include "data/SlotUnlockInfo.h"
#include "data/SuperFireInfo.h"
#include "data/WeaponInfo.h"
#include "data/WeaponLevelInfo.h"

using WeaponInfoPtr = std::shared_ptr<WeaponInfo>;

// Shared weapon records read and write as the record itself; writing into an
// existing record changes it in place, so every holder sees the change.
template <>
struct nlohmann::adl_serializer<WeaponInfoPtr> {
    static void to_json(json& j, const WeaponInfoPtr& p) {
        if (p) {
            j = *p;
        } else {
            j = nullptr;
        }
    }
    static void from_json(const json& j, WeaponInfoPtr& p) {
        if (j.is_null()) {
            p.reset();
            return;
        }
        if (!p) p = std::make_shared<WeaponInfo>();
        ::from_json(j, *p);
    }
};

// The game's built-in catalogues, the tables the data files fill once per process
// (GameDataLoader), the run counters of the flow and the weapon queries.
class GameDataManager {
public:
    static inline std::string DefaultAvatarId = "101";
    static inline std::string DefaultSceneId = "Scenes_01";
    static inline std::string DefaultSuperFireId = "SF_01";

    static inline int LevelSucceedTimes = 0;
    static inline int LevelFailedTimes = 0;

    // Three lists of table indices each, filed by size while loading.
    static inline std::vector<std::vector<int>> RandomSubLevelLibrary;
    static inline std::vector<std::vector<int>> RandomBossLevelLibrary;
    // Level threshold -> (library index -> weight); thresholds visited in ascending order.
    static inline std::map<int, std::map<int, float>> RandomSubLevelDic{
        {15, {{0, 1.f}}}, {35, {{0, 1.f}, {1, 1.f}}}, {36, {{0, 1.f}, {1, 1.f}, {2, 1.f}}}};

    static inline std::vector<std::string> PlayerAvatarIds{"101", "207", "209"};

    static inline std::vector<std::string> WeaponIds;
    static inline std::map<std::string, WeaponInfoPtr> WeaponInfos;
    static inline std::map<std::string, std::vector<WeaponLevelInfo>> WeaponLevelInfos;
    static inline std::map<int, std::vector<WeaponInfoPtr>> WeaponDicBySlot;
    static inline int WeaponMaxAmmo = 1;
    static inline double WeaponMaxAttack = 1.0;
    static inline float WeaponMaxReload = 0.1f;
    static inline int CurrentWeaponMaxLevelTrailInterval = 0;

    static inline std::vector<int> DefaultSlotIds{1};
    static std::map<int, std::string> DefaultWeaponBySlot;
    static std::map<int, SlotUnlockInfo> SlotUnlockInfoDic;
    static std::vector<std::string> SceneBGs;
    static std::vector<SceneBGUnlockInfo> SceneBGUnlockInfoDatas;
    static std::vector<std::string> SuperFireIds;
    static std::vector<SuperFireInfo> SuperFireInfoDatas;
    static std::vector<CollectionInfo> CollectionInfoDatas;

    static inline std::vector<LevelInfo> LevelInfos;
    static inline std::vector<LevelInfo> BossInfos;
    static inline std::map<std::string, ActorInfo> ActorInfos;
    static inline std::vector<SceneInfo> SceneInfos;

    // Coins of a normal kill before the head and boss multipliers.
    static int GetBaseEnemyDropCoinCount();
    // Coins of one kill (the boss and head-shot multipliers applied) and of a health
    // pick-up taken at full health; both stop at the largest int.
    static int GetKillCoinCount(bool isBoss, bool isHeadKill);
    static int GetHealthAsCoinCount();

    // The weapon record of an id; throws std::out_of_range naming an unknown id.
    static WeaponInfo& GetWeaponInfo(const std::string& weaponId);
    // None when the weapon has no level list. A level outside the list is a data
    // fault: it is logged and clamped to the nearest end.
    static const WeaponLevelInfo* GetWeaponLevelInfo(const std::string& weaponId, int level);
    // Level reached, both prices affordable.
    static bool CheckWeaponCanUnlock(const std::string& weaponId);
    // A next level exists above the stored level and its prices are affordable.
    static bool CheckWeaponCanUpgrade(const std::string& weaponId, int storedLevel);

    // The record of a super fire id (same position in SuperFireIds and SuperFireInfoDatas).
    static const SuperFireInfo* FindSuperFireInfo(const std::string& id);
    // The battle scene record whose ScenePrefabPath is the id, or none.
    static const SceneInfo* FindSceneInfo(const std::string& sceneId);

    // Empties the tables the data files fill, so that loading runs again (tests, tools).
    static void ClearLoadedTables();

    // Makes every field readable and writable by name through the automation driver.
    static void RegisterNamedRoot();
};

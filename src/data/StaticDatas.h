#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/DropType.h"
#include "data/GameConfig.h"
#include "data/GuideStaticData.h"

// Every tunable number of the game, at its built-in value until a configuration is
// applied. One set per process; readers take the value current when they read.
class StaticDatas {
public:
    // Carried by the configuration file (see GameConfig for what each one tunes).
    static inline int MaxLastLevelCount = 20;
    static inline int MaxLastBossCount = 5;
    static inline bool IsInsterstitial = false;
    static inline std::vector<int> _levelSucceedVideos{1, 2};
    static inline int LevelFailedVideo = 3;
    static inline int LevelVideoStart = 5;
    static inline float ShowRateTime = 180.f;
    static inline int StartRandomLevel = 5;
    static inline int BossLevelStartRandomLevel = 5;
    static inline int SubLevelCount = 1;
    static inline int BaseEnemyDropCoin = 2;
    static inline int HeadKillCoinRatio = 2;
    static inline int BossCoinRatio = 10;
    static inline int HPConvertToCoinRatio = 5;
    static inline float EnemyDropCoinFactor = 3.f;
    static inline int MaxEnemyHPGrowLevel = 10000;
    static inline float LevelAirDropProb = 0.65f;
    static inline std::vector<std::string> AirDropAnchorIds{"236", "234", "235", "233", "216", "215"};
    static inline float LevelDiamondDropProb = 0.5f;
    static inline std::vector<int> LevelDropTimes{1, 4};
    static inline std::vector<int> DiamondDropCountPerLevel{10, 20};
    static inline int MaxHealth = 5;
    static inline float EarningCycleDuration = 20.f;
    static inline int EarningCoinPerCycle = 5;
    static inline int EarningMaxCycle = 4320;
    static inline int ReliveMaxTimesPerSubLevel = -1;
    static inline float EnemyBossHPFactor = 20.f;
    static inline float EnemyBossHeadHPFactor = 10.f;
    static inline float EnemyHPFactor = 5.f;
    static inline float EnemyHeadHPFactor = 2.5f;
    static inline bool OpenRate = false;
    static inline int RateDiamond = 200;
    static inline std::vector<int> RateLevels{2, 4};
    static inline int RateMaxTimes = 2;
    static inline bool DefaultAUTOFire = false;

    // Built in only.
    static inline std::map<DropType, float> LevelAirDropProbDic{
        {DropType::HP, 1.f},           {DropType::ExplosiveBarrel, 1.f},
        {DropType::FenceTrigger, 1.f}, {DropType::InfinityAmmo, 1.f},
        {DropType::RapidReload, 1.f},  {DropType::Flamethrower, 1.f},
        {DropType::HandGrenade, 1.f},  {DropType::RPG, 1.f}};
    static inline float RapidReloadSpeed = 5.f;
    static inline int ShowMultiplicityEarningMinCycle = 88;
    static inline int MultiplicityEarningPower = 3;
    static inline int MaxSpecialEnemyCountPerLevel = 10;
    static inline int MaxBombEnemyCountPerLevel = 1;
    static inline std::vector<float> SpecialEnemyProb{0.15f, 0.05f, 0.1f};
    static inline std::vector<std::string> EnemyCanBeSmallIds{"212"};
    static inline int StartRandomSpecialEnemyLevel = 4;
    static inline int WeaponMaxLevelTrialIntervial = 3;
    // The tutorial steps, in table order (StaticDatasGuide.cpp).
    static std::vector<GuideStaticData> GuideStaticDatas;

    // The next success-interstitial threshold; each read consumes one element of the
    // cyclic list. An empty list never triggers (the largest int is returned).
    static int LevelSucceedVideo();
    static int LevelSucceedVideoCursor() { return lastLevelSucceedVideosIndex; }

    // Copies every carried field except IsUpdateNow and IsUpdateEvery, keeping the
    // cursor of the success list inside the new list.
    static void Apply(const GameConfig& config);
    // The built-in values as a configuration record (LevelAirDropProb 0.65).
    static GameConfig BuiltInConfig();
    // Back to the built-in values, cursor included (a fresh process, for tests and tools).
    static void ResetToDefaults();

    // Makes every field readable and writable by name through the automation driver.
    static void RegisterNamedRoot();

private:
    static inline int lastLevelSucceedVideosIndex = 0;
};

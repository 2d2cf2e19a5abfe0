#pragma once
// The one table of the configuration's tunables: name, type, built-in default and range.
// GameConfig (the downloaded and cached record), StaticDatas (the values in force),
// applying a configuration, its JSON form and the driver's named fields are all
// generated from these rows, so a tunable is added, retuned or bounded in one place.
//
// A value outside its range, from a download, the cache or the driver, keeps the value
// in force with one log line naming the field, and is never cached.
//
// Rows are X(name, type, default, range); a default or range with commas is in parentheses.
#include <map>
#include <string>
#include <vector>

#include "data/DropType.h"
#include "data/TunableRange.h"

using IntList = std::vector<int>;
using FloatList = std::vector<float>;
using TextList = std::vector<std::string>;
using DropWeights = std::map<DropType, float>;

// Any negative continue limit means unlimited, so every negative int is in range.
inline constexpr double kAnyNegative = -2147483648.0;

// Carried by the configuration file, in the file's field order.
#define PM_CONFIG_TUNABLES(X)                                                           \
    X(MaxLastLevelCount, int, 20, (TunableRange{0, 1000}))                              \
    X(MaxLastBossCount, int, 5, (TunableRange{0, 1000}))                                \
    X(IsInsterstitial, bool, false, (TunableRange{}))                                   \
    X(_levelSucceedVideos, IntList, (IntList{1, 2}), (TunableRange{1, 1000, 0, 64}))    \
    X(LevelFailedVideo, int, 3, (TunableRange{1, 1000}))                                \
    X(LevelVideoStart, int, 5, (TunableRange{0, 1000000}))                              \
    X(ShowRateTime, float, 180.f, (TunableRange{0, 86400}))                             \
    X(StartRandomLevel, int, 5, (TunableRange{0, 1000000}))                             \
    X(BossLevelStartRandomLevel, int, 5, (TunableRange{0, 1000000}))                    \
    X(SubLevelCount, int, 1, (TunableRange{0, 8}))                                      \
    X(BaseEnemyDropCoin, int, 2, (TunableRange{0, 1000000}))                            \
    X(HeadKillCoinRatio, int, 2, (TunableRange{0, 1000}))                               \
    X(BossCoinRatio, int, 10, (TunableRange{0, 1000}))                                  \
    X(HPConvertToCoinRatio, int, 5, (TunableRange{0, 1000}))                            \
    X(EnemyDropCoinFactor, float, 3.f, (TunableRange{0.1, 1000000}))                    \
    X(MaxEnemyHPGrowLevel, int, 10000, (TunableRange{1, 1000000}))                      \
    X(LevelAirDropProb, float, 0.65f, (TunableRange{0, 1}))                             \
    X(AirDropAnchorIds, TextList, (TextList{"236", "234", "235", "233", "216", "215"}), \
      (TunableRange{0, 0, 1, 64}))                                                      \
    X(LevelDiamondDropProb, float, 0.5f, (TunableRange{0, 1}))                          \
    X(LevelDropTimes, IntList, (IntList{1, 4}), (RisingPair(0, 1000)))                  \
    X(DiamondDropCountPerLevel, IntList, (IntList{10, 20}), (RisingPair(0, 100000)))    \
    X(MaxHealth, int, 5, (TunableRange{1, 100}))                                        \
    X(EarningCycleDuration, float, 20.f, (TunableRange{1, 86400}))                      \
    X(EarningCoinPerCycle, int, 5, (TunableRange{0, 1000000}))                          \
    X(EarningMaxCycle, int, 4320, (TunableRange{0, 1000000}))                           \
    X(ReliveMaxTimesPerSubLevel, int, -1, (TunableRange{kAnyNegative, 1000}))           \
    X(EnemyBossHPFactor, float, 20.f, (TunableRange{0, 1000000}))                       \
    X(EnemyBossHeadHPFactor, float, 10.f, (TunableRange{0, 1000000}))                   \
    X(EnemyHPFactor, float, 5.f, (TunableRange{0, 1000000}))                            \
    X(EnemyHeadHPFactor, float, 2.5f, (TunableRange{0, 1000000}))                       \
    X(OpenRate, bool, false, (TunableRange{}))                                          \
    X(RateDiamond, int, 200, (TunableRange{0, 100000}))                                 \
    X(RateLevels, IntList, (IntList{2, 4}), (TunableRange{1, 1000000, 0, 64}))          \
    X(RateMaxTimes, int, 2, (TunableRange{0, 1000}))                                    \
    X(DefaultAUTOFire, bool, false, (TunableRange{}))

// Built in only: the file does not carry them, the driver may set them.
#define PM_BUILT_IN_TUNABLES(X)                                                                 \
    X(LevelAirDropProbDic, DropWeights,                                                         \
      (DropWeights{{DropType::HP, 1.f},                                                         \
                   {DropType::ExplosiveBarrel, 1.f},                                            \
                   {DropType::FenceTrigger, 1.f},                                               \
                   {DropType::InfinityAmmo, 1.f},                                               \
                   {DropType::RapidReload, 1.f},                                                \
                   {DropType::Flamethrower, 1.f},                                               \
                   {DropType::HandGrenade, 1.f},                                                \
                   {DropType::RPG, 1.f}}),                                                      \
      (TunableRange{0, 1000, 1, 16}))                                                           \
    X(RapidReloadSpeed, float, 5.f, (TunableRange{0.1, 100}))                                   \
    X(ShowMultiplicityEarningMinCycle, int, 88, (TunableRange{0, 1000000}))                     \
    X(MultiplicityEarningPower, int, 3, (TunableRange{1, 1000}))                                \
    X(MaxSpecialEnemyCountPerLevel, int, 10, (TunableRange{0, 1000}))                           \
    X(MaxBombEnemyCountPerLevel, int, 1, (TunableRange{0, 1000}))                               \
    X(SpecialEnemyProb, FloatList, (FloatList{0.15f, 0.05f, 0.1f}), (TunableRange{0, 1, 0, 3})) \
    X(EnemyCanBeSmallIds, TextList, (TextList{"212"}), (TunableRange{0, 0, 0, 64}))             \
    X(StartRandomSpecialEnemyLevel, int, 4, (TunableRange{0, 1000000}))                         \
    X(WeaponMaxLevelTrialIntervial, int, 3, (TunableRange{0, 1000}))

/*
 * Overwrites the process-wide tuning values from a configuration record, restores their built-in
 * state and publishes them by name. A restore goes through the same copy as a loaded
 * configuration, then sets by hand the values a configuration does not carry. The success-video
 * list and its cursor are shared state: reading a threshold moves the cursor, and replacing the
 * list may rewind it. No lock is taken here, so calls from several threads need outside
 * synchronisation.
 */
#include "data/StaticDatas.h"

#include <limits>

#include "platform/resources/NamedRoots.h"
#include "platform/resources/Reflector.h"

// Returns the element under the cursor, then steps on. With the list {1, 2} and the cursor at 0,
// successive calls return 1, 2, 1. Keep the result if it is needed twice, because asking again
// uses up another element.
int StaticDatas::LevelSucceedVideo() {
    if (_levelSucceedVideos.empty()) return std::numeric_limits<int>::max();
    // List and cursor can both be changed by name through the registered root, so the cursor may
    // be past the end on entry.
    if (lastLevelSucceedVideosIndex >= static_cast<int>(_levelSucceedVideos.size())) {
        lastLevelSucceedVideosIndex = 0;
    }
    const int value = _levelSucceedVideos[static_cast<std::size_t>(lastLevelSucceedVideosIndex)];
    lastLevelSucceedVideosIndex += 1;
    // Wrapping now, not at the next call, keeps LevelSucceedVideoCursor() inside the list between
    // calls.
    if (lastLevelSucceedVideosIndex >= static_cast<int>(_levelSucceedVideos.size())) {
        lastLevelSucceedVideosIndex = 0;
    }
    return value;
}

// Fields are copied one by one, so a field added to GameConfig has no effect here until it gets
// its own line.
void StaticDatas::Apply(const GameConfig& config) {
    MaxLastLevelCount = config.MaxLastLevelCount;
    MaxLastBossCount = config.MaxLastBossCount;
    IsInsterstitial = config.IsInsterstitial;
    _levelSucceedVideos = config._levelSucceedVideos;
    LevelFailedVideo = config.LevelFailedVideo;
    LevelVideoStart = config.LevelVideoStart;
    ShowRateTime = config.ShowRateTime;
    StartRandomLevel = config.StartRandomLevel;
    BossLevelStartRandomLevel = config.BossLevelStartRandomLevel;
    SubLevelCount = config.SubLevelCount;
    BaseEnemyDropCoin = config.BaseEnemyDropCoin;
    HeadKillCoinRatio = config.HeadKillCoinRatio;
    BossCoinRatio = config.BossCoinRatio;
    HPConvertToCoinRatio = config.HPConvertToCoinRatio;
    EnemyDropCoinFactor = config.EnemyDropCoinFactor;
    MaxEnemyHPGrowLevel = config.MaxEnemyHPGrowLevel;
    LevelAirDropProb = config.LevelAirDropProb;
    AirDropAnchorIds = config.AirDropAnchorIds;
    LevelDiamondDropProb = config.LevelDiamondDropProb;
    LevelDropTimes = config.LevelDropTimes;
    DiamondDropCountPerLevel = config.DiamondDropCountPerLevel;
    MaxHealth = config.MaxHealth;
    EarningCycleDuration = config.EarningCycleDuration;
    EarningCoinPerCycle = config.EarningCoinPerCycle;
    EarningMaxCycle = config.EarningMaxCycle;
    ReliveMaxTimesPerSubLevel = config.ReliveMaxTimesPerSubLevel;
    EnemyBossHPFactor = config.EnemyBossHPFactor;
    EnemyBossHeadHPFactor = config.EnemyBossHeadHPFactor;
    EnemyHPFactor = config.EnemyHPFactor;
    EnemyHeadHPFactor = config.EnemyHeadHPFactor;
    OpenRate = config.OpenRate;
    RateDiamond = config.RateDiamond;
    RateLevels = config.RateLevels;
    RateMaxTimes = config.RateMaxTimes;
    DefaultAUTOFire = config.DefaultAUTOFire;
    // A shorter list would leave the cursor past its end.
    if (lastLevelSucceedVideosIndex >= static_cast<int>(_levelSucceedVideos.size())) {
        // A cursor of 1 survives a new list of three elements but returns to 0 for a list of one.
        // An empty list also gives 0.
        lastLevelSucceedVideosIndex = 0;
    }
}

GameConfig StaticDatas::BuiltInConfig() {
    GameConfig config;
    // Set explicitly so that a reset yields the member's own starting value, whatever GameConfig
    // starts with.
    config.LevelAirDropProb = 0.65f;
    return config;
}

void StaticDatas::ResetToDefaults() {
    Apply(BuiltInConfig());
    // Apply() rewinds only a cursor that is out of range, so a cursor of 1 in a two-element list
    // would otherwise survive the reset.
    lastLevelSucceedVideosIndex = 0;
    // From here on the values repeat the initialisers in the class. Change both together, or a
    // reset will differ from a fresh process. GuideStaticDatas is not restored here.
    LevelAirDropProbDic = {{DropType::HP, 1.f},           {DropType::ExplosiveBarrel, 1.f},
                           {DropType::FenceTrigger, 1.f}, {DropType::InfinityAmmo, 1.f},
                           {DropType::RapidReload, 1.f},  {DropType::Flamethrower, 1.f},
                           {DropType::HandGrenade, 1.f},  {DropType::RPG, 1.f}};
    RapidReloadSpeed = 5.f;
    ShowMultiplicityEarningMinCycle = 88;
    MultiplicityEarningPower = 3;
    MaxSpecialEnemyCountPerLevel = 10;
    MaxBombEnemyCountPerLevel = 1;
    SpecialEnemyProb = {0.15f, 0.05f, 0.1f};
    EnemyCanBeSmallIds = {"212"};
    StartRandomSpecialEnemyLevel = 4;
    WeaponMaxLevelTrialIntervial = 3;
}

void StaticDatas::RegisterNamedRoot() {
    // The lambda needs no capture because the fields are static. The strings are the names callers
    // use, so renaming a member does not rename it for them.
    engine::NamedRoots::Register("StaticDatas", [](engine::Reflector& r) {
        r.Field("MaxLastLevelCount", MaxLastLevelCount);
        r.Field("MaxLastBossCount", MaxLastBossCount);
        r.Field("IsInsterstitial", IsInsterstitial);
        r.Field("_levelSucceedVideos", _levelSucceedVideos);
        r.Field("LevelFailedVideo", LevelFailedVideo);
        r.Field("LevelVideoStart", LevelVideoStart);
        r.Field("ShowRateTime", ShowRateTime);
        r.Field("StartRandomLevel", StartRandomLevel);
        r.Field("BossLevelStartRandomLevel", BossLevelStartRandomLevel);
        r.Field("SubLevelCount", SubLevelCount);
        r.Field("BaseEnemyDropCoin", BaseEnemyDropCoin);
        r.Field("HeadKillCoinRatio", HeadKillCoinRatio);
        r.Field("BossCoinRatio", BossCoinRatio);
        r.Field("HPConvertToCoinRatio", HPConvertToCoinRatio);
        r.Field("EnemyDropCoinFactor", EnemyDropCoinFactor);
        r.Field("MaxEnemyHPGrowLevel", MaxEnemyHPGrowLevel);
        r.Field("LevelAirDropProb", LevelAirDropProb);
        r.Field("AirDropAnchorIds", AirDropAnchorIds);
        r.Field("LevelDiamondDropProb", LevelDiamondDropProb);
        r.Field("LevelDropTimes", LevelDropTimes);
        r.Field("DiamondDropCountPerLevel", DiamondDropCountPerLevel);
        r.Field("MaxHealth", MaxHealth);
        r.Field("EarningCycleDuration", EarningCycleDuration);
        r.Field("EarningCoinPerCycle", EarningCoinPerCycle);
        r.Field("EarningMaxCycle", EarningMaxCycle);
        r.Field("ReliveMaxTimesPerSubLevel", ReliveMaxTimesPerSubLevel);
        r.Field("EnemyBossHPFactor", EnemyBossHPFactor);
        r.Field("EnemyBossHeadHPFactor", EnemyBossHeadHPFactor);
        r.Field("EnemyHPFactor", EnemyHPFactor);
        r.Field("EnemyHeadHPFactor", EnemyHeadHPFactor);
        r.Field("OpenRate", OpenRate);
        r.Field("RateDiamond", RateDiamond);
        r.Field("RateLevels", RateLevels);
        r.Field("RateMaxTimes", RateMaxTimes);
        r.Field("DefaultAUTOFire", DefaultAUTOFire);
        r.Field("LevelAirDropProbDic", LevelAirDropProbDic);
        r.Field("RapidReloadSpeed", RapidReloadSpeed);
        r.Field("ShowMultiplicityEarningMinCycle", ShowMultiplicityEarningMinCycle);
        r.Field("MultiplicityEarningPower", MultiplicityEarningPower);
        r.Field("MaxSpecialEnemyCountPerLevel", MaxSpecialEnemyCountPerLevel);
        r.Field("MaxBombEnemyCountPerLevel", MaxBombEnemyCountPerLevel);
        r.Field("SpecialEnemyProb", SpecialEnemyProb);
        r.Field("EnemyCanBeSmallIds", EnemyCanBeSmallIds);
        r.Field("StartRandomSpecialEnemyLevel", StartRandomSpecialEnemyLevel);
        r.Field("WeaponMaxLevelTrialIntervial", WeaponMaxLevelTrialIntervial);
        r.Field("lastLevelSucceedVideosIndex", lastLevelSucceedVideosIndex);
    });
}

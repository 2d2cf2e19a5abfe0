#include "data/GameConfig.h"

#include <stdexcept>

#include "data/JsonFields.h"

void GameConfig::Validate() const {
    if (LevelDropTimes.size() < 2) throw std::runtime_error("LevelDropTimes needs two entries");
    if (DiamondDropCountPerLevel.size() < 2) {
        throw std::runtime_error("DiamondDropCountPerLevel needs two entries");
    }
    if (AirDropAnchorIds.empty()) throw std::runtime_error("AirDropAnchorIds is empty");
}

void to_json(nlohmann::json& j, const GameConfig& c) {
    j = nlohmann::json::object();
    j["IsUpdateNow"] = c.IsUpdateNow;
    j["IsUpdateEvery"] = c.IsUpdateEvery;
    j["MaxLastLevelCount"] = c.MaxLastLevelCount;
    j["MaxLastBossCount"] = c.MaxLastBossCount;
    j["IsInsterstitial"] = c.IsInsterstitial;
    j["_levelSucceedVideos"] = c._levelSucceedVideos;
    j["LevelFailedVideo"] = c.LevelFailedVideo;
    j["LevelVideoStart"] = c.LevelVideoStart;
    j["ShowRateTime"] = c.ShowRateTime;
    j["StartRandomLevel"] = c.StartRandomLevel;
    j["BossLevelStartRandomLevel"] = c.BossLevelStartRandomLevel;
    j["SubLevelCount"] = c.SubLevelCount;
    j["BaseEnemyDropCoin"] = c.BaseEnemyDropCoin;
    j["HeadKillCoinRatio"] = c.HeadKillCoinRatio;
    j["BossCoinRatio"] = c.BossCoinRatio;
    j["HPConvertToCoinRatio"] = c.HPConvertToCoinRatio;
    j["EnemyDropCoinFactor"] = c.EnemyDropCoinFactor;
    j["MaxEnemyHPGrowLevel"] = c.MaxEnemyHPGrowLevel;
    j["LevelAirDropProb"] = c.LevelAirDropProb;
    j["AirDropAnchorIds"] = c.AirDropAnchorIds;
    j["LevelDiamondDropProb"] = c.LevelDiamondDropProb;
    j["LevelDropTimes"] = c.LevelDropTimes;
    j["DiamondDropCountPerLevel"] = c.DiamondDropCountPerLevel;
    j["MaxHealth"] = c.MaxHealth;
    j["EarningCycleDuration"] = c.EarningCycleDuration;
    j["EarningCoinPerCycle"] = c.EarningCoinPerCycle;
    j["EarningMaxCycle"] = c.EarningMaxCycle;
    j["ReliveMaxTimesPerSubLevel"] = c.ReliveMaxTimesPerSubLevel;
    j["EnemyBossHPFactor"] = c.EnemyBossHPFactor;
    j["EnemyBossHeadHPFactor"] = c.EnemyBossHeadHPFactor;
    j["EnemyHPFactor"] = c.EnemyHPFactor;
    j["EnemyHeadHPFactor"] = c.EnemyHeadHPFactor;
    j["OpenRate"] = c.OpenRate;
    j["RateDiamond"] = c.RateDiamond;
    j["RateLevels"] = c.RateLevels;
    j["RateMaxTimes"] = c.RateMaxTimes;
    j["DefaultAUTOFire"] = c.DefaultAUTOFire;
}

void from_json(const nlohmann::json& j, GameConfig& c) {
    JsonFields::RequireObject(j, "GameConfig");
    JsonFields::Read(j, "IsUpdateNow", c.IsUpdateNow);
    JsonFields::Read(j, "IsUpdateEvery", c.IsUpdateEvery);
    JsonFields::Read(j, "MaxLastLevelCount", c.MaxLastLevelCount);
    JsonFields::Read(j, "MaxLastBossCount", c.MaxLastBossCount);
    JsonFields::Read(j, "IsInsterstitial", c.IsInsterstitial);
    JsonFields::Read(j, "_levelSucceedVideos", c._levelSucceedVideos);
    JsonFields::Read(j, "LevelFailedVideo", c.LevelFailedVideo);
    JsonFields::Read(j, "LevelVideoStart", c.LevelVideoStart);
    JsonFields::Read(j, "ShowRateTime", c.ShowRateTime);
    JsonFields::Read(j, "StartRandomLevel", c.StartRandomLevel);
    JsonFields::Read(j, "BossLevelStartRandomLevel", c.BossLevelStartRandomLevel);
    JsonFields::Read(j, "SubLevelCount", c.SubLevelCount);
    JsonFields::Read(j, "BaseEnemyDropCoin", c.BaseEnemyDropCoin);
    JsonFields::Read(j, "HeadKillCoinRatio", c.HeadKillCoinRatio);
    JsonFields::Read(j, "BossCoinRatio", c.BossCoinRatio);
    JsonFields::Read(j, "HPConvertToCoinRatio", c.HPConvertToCoinRatio);
    JsonFields::Read(j, "EnemyDropCoinFactor", c.EnemyDropCoinFactor);
    JsonFields::Read(j, "MaxEnemyHPGrowLevel", c.MaxEnemyHPGrowLevel);
    JsonFields::Read(j, "LevelAirDropProb", c.LevelAirDropProb);
    JsonFields::Read(j, "AirDropAnchorIds", c.AirDropAnchorIds);
    JsonFields::Read(j, "LevelDiamondDropProb", c.LevelDiamondDropProb);
    JsonFields::Read(j, "LevelDropTimes", c.LevelDropTimes);
    JsonFields::Read(j, "DiamondDropCountPerLevel", c.DiamondDropCountPerLevel);
    JsonFields::Read(j, "MaxHealth", c.MaxHealth);
    JsonFields::Read(j, "EarningCycleDuration", c.EarningCycleDuration);
    JsonFields::Read(j, "EarningCoinPerCycle", c.EarningCoinPerCycle);
    JsonFields::Read(j, "EarningMaxCycle", c.EarningMaxCycle);
    JsonFields::Read(j, "ReliveMaxTimesPerSubLevel", c.ReliveMaxTimesPerSubLevel);
    JsonFields::Read(j, "EnemyBossHPFactor", c.EnemyBossHPFactor);
    JsonFields::Read(j, "EnemyBossHeadHPFactor", c.EnemyBossHeadHPFactor);
    JsonFields::Read(j, "EnemyHPFactor", c.EnemyHPFactor);
    JsonFields::Read(j, "EnemyHeadHPFactor", c.EnemyHeadHPFactor);
    JsonFields::Read(j, "OpenRate", c.OpenRate);
    JsonFields::Read(j, "RateDiamond", c.RateDiamond);
    JsonFields::Read(j, "RateLevels", c.RateLevels);
    JsonFields::Read(j, "RateMaxTimes", c.RateMaxTimes);
    JsonFields::Read(j, "DefaultAUTOFire", c.DefaultAUTOFire);
    c.Validate();
}

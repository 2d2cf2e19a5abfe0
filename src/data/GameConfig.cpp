/*
 * Maps the configuration to and from JSON through a single field list and rejects sizes the game
 * cannot run on. Reading checks for an object, fills the fields and validates last, so a bad file
 * surfaces as an exception. Writing does not validate.
 */
#include "data/GameConfig.h"

#include <stdexcept>

#include "data/JsonFields.h"

// Only entry counts are tested: {1, 4} passes, {1} throws, and extra entries are accepted. The
// order and range of the numbers are not looked at.
void GameConfig::Validate() const {
    if (LevelDropTimes.size() < 2) throw std::runtime_error("LevelDropTimes needs two entries");
    if (DiamondDropCountPerLevel.size() < 2) {
        throw std::runtime_error("DiamondDropCountPerLevel needs two entries");
    }
    if (AirDropAnchorIds.empty()) throw std::runtime_error("AirDropAnchorIds is empty");
}

namespace {

// The key text is the file format, so changing a key cuts off the value in files already cached,
// even if the member keeps its name.
template <JsonFields::RecordOrConst<GameConfig> Self, class Visit>
void VisitFields(Self& c, Visit&& v) {
    v("IsUpdateNow", c.IsUpdateNow);
    v("IsUpdateEvery", c.IsUpdateEvery);
    v("MaxLastLevelCount", c.MaxLastLevelCount);
    v("MaxLastBossCount", c.MaxLastBossCount);
    v("IsInsterstitial", c.IsInsterstitial);
    v("_levelSucceedVideos", c._levelSucceedVideos);
    v("LevelFailedVideo", c.LevelFailedVideo);
    v("LevelVideoStart", c.LevelVideoStart);
    v("ShowRateTime", c.ShowRateTime);
    v("StartRandomLevel", c.StartRandomLevel);
    v("BossLevelStartRandomLevel", c.BossLevelStartRandomLevel);
    v("SubLevelCount", c.SubLevelCount);
    v("BaseEnemyDropCoin", c.BaseEnemyDropCoin);
    v("HeadKillCoinRatio", c.HeadKillCoinRatio);
    v("BossCoinRatio", c.BossCoinRatio);
    v("HPConvertToCoinRatio", c.HPConvertToCoinRatio);
    v("EnemyDropCoinFactor", c.EnemyDropCoinFactor);
    v("MaxEnemyHPGrowLevel", c.MaxEnemyHPGrowLevel);
    v("LevelAirDropProb", c.LevelAirDropProb);
    v("AirDropAnchorIds", c.AirDropAnchorIds);
    v("LevelDiamondDropProb", c.LevelDiamondDropProb);
    v("LevelDropTimes", c.LevelDropTimes);
    v("DiamondDropCountPerLevel", c.DiamondDropCountPerLevel);
    v("MaxHealth", c.MaxHealth);
    v("EarningCycleDuration", c.EarningCycleDuration);
    v("EarningCoinPerCycle", c.EarningCoinPerCycle);
    v("EarningMaxCycle", c.EarningMaxCycle);
    v("ReliveMaxTimesPerSubLevel", c.ReliveMaxTimesPerSubLevel);
    v("EnemyBossHPFactor", c.EnemyBossHPFactor);
    v("EnemyBossHeadHPFactor", c.EnemyBossHeadHPFactor);
    v("EnemyHPFactor", c.EnemyHPFactor);
    v("EnemyHeadHPFactor", c.EnemyHeadHPFactor);
    v("OpenRate", c.OpenRate);
    v("RateDiamond", c.RateDiamond);
    v("RateLevels", c.RateLevels);
    v("RateMaxTimes", c.RateMaxTimes);
    v("DefaultAUTOFire", c.DefaultAUTOFire);
}

}  // namespace

void to_json(nlohmann::json& j, const GameConfig& c) {
    j = nlohmann::json::object();
    VisitFields(c, JsonFields::Writer{j});
}

void from_json(const nlohmann::json& j, GameConfig& c) {
    JsonFields::RequireObject(j, "GameConfig");
    VisitFields(c, JsonFields::Reader{j});
    // Must follow the field visit so that it judges defaults and file values together. When it
    // throws, c has already been changed.
    c.Validate();
}

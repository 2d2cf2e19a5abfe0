#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The unit of remote configuration: downloaded, cached and applied as a whole.
// A key missing from a file keeps these defaults (note LevelAirDropProb 0.3,
// where the built-in value of StaticDatas is 0.65).
struct GameConfig {
    bool IsUpdateNow = false;
    bool IsUpdateEvery = false;
    int MaxLastLevelCount = 20;
    int MaxLastBossCount = 5;
    bool IsInsterstitial = false;
    std::vector<int> _levelSucceedVideos{1, 2};
    int LevelFailedVideo = 3;
    int LevelVideoStart = 5;
    float ShowRateTime = 180.f;
    int StartRandomLevel = 5;
    int BossLevelStartRandomLevel = 5;
    int SubLevelCount = 1;
    int BaseEnemyDropCoin = 2;
    int HeadKillCoinRatio = 2;
    int BossCoinRatio = 10;
    int HPConvertToCoinRatio = 5;
    float EnemyDropCoinFactor = 3.f;
    int MaxEnemyHPGrowLevel = 10000;
    float LevelAirDropProb = 0.3f;
    std::vector<std::string> AirDropAnchorIds{"236", "234", "235", "233", "216", "215"};
    float LevelDiamondDropProb = 0.5f;
    std::vector<int> LevelDropTimes{1, 4};
    std::vector<int> DiamondDropCountPerLevel{10, 20};
    int MaxHealth = 5;
    float EarningCycleDuration = 20.f;
    int EarningCoinPerCycle = 5;
    int EarningMaxCycle = 4320;
    int ReliveMaxTimesPerSubLevel = -1;
    float EnemyBossHPFactor = 20.f;
    float EnemyBossHeadHPFactor = 10.f;
    float EnemyHPFactor = 5.f;
    float EnemyHeadHPFactor = 2.5f;
    bool OpenRate = false;
    int RateDiamond = 200;
    std::vector<int> RateLevels{2, 4};
    int RateMaxTimes = 2;
    bool DefaultAUTOFire = false;

    // Throws std::runtime_error for values the game cannot run on: the two-entry
    // ranges with fewer than two entries, or no air-drop anchor to land on.
    void Validate() const;
};

void to_json(nlohmann::json& j, const GameConfig& c);
// Rejects anything but an object, a value of the wrong type, and what Validate rejects.
void from_json(const nlohmann::json& j, GameConfig& c);

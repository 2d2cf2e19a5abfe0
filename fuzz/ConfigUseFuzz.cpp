// The configuration as the game uses it. Any body is read as a downloaded configuration,
// checked against the values in force and applied; then, at the level and after the time
// away that the same object names ("level", "away": keys the configuration ignores), a
// kill of each kind, a health pick-up, an air drop, a sub-level plan, enemy growth and an
// idle collect are played. Whatever the values, every tunable in force stays in its range
// and every currency and counter stays in [0, the largest int], with no undefined behaviour.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "FuzzSupport.h"
#include "battle/EnemySpawner.h"
#include "common/BoundedCount.h"
#include "data/GameDataLoader.h"
#include "data/GameDataManager.h"
#include "data/StaticDatas.h"
#include "data/SubLevelPlanner.h"
#include "data/WeaponRules.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Random.h"
#include "progress/IdleEarnings.h"
#include "ui/flow/GameMenu.h"

namespace {

template <class T>
T Number(const nlohmann::json& j, const char* key, T fallback) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    if (!std::isfinite(v)) return fallback;
    const double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    const double hi = static_cast<double>(std::numeric_limits<T>::max());
    return static_cast<T>(std::clamp(v, lo, hi));
}

void Require(bool holds) {
    if (!holds) std::abort();
}

void Play(GameMenu& menu, const nlohmann::json& body) {
    menu.currentLevel = std::max(Number<int>(body, "level", 1), 1);
    const double away = Number<double>(body, "away", 3600);
    for (const bool boss : {false, true}) {
        for (const bool head : {false, true}) {
            const int coins = GameDataManager::GetKillCoinCount(boss, head);
            Require(coins >= 0);
            menu.AddLevelCacheCoin(coins, head);
        }
    }
    menu.AddCoin(GameDataManager::GetHealthAsCoinCount());
    float weights = 0.f;
    for (const auto& [type, weight] : StaticDatas::LevelAirDropProbDic) weights += weight;
    (void)EnemySpawner::PickAirDropType(engine::Random::Range(0.f, weights));
    std::vector<int> lastLevels, lastBosses;
    Require(!SubLevelPlanner::Plan(menu.currentLevel, lastLevels, lastBosses).empty());
    Require(WeaponRules::LevelGrowthTerm(menu.currentLevel, StaticDatas::MaxEnemyHPGrowLevel, 1000) >= 0);
    (void)StaticDatas::LevelSucceedVideo();

    double last = 1e10;
    int bank = Number<int>(body, "bank", 0);
    IdleEarnings::Accrue(last + away, menu.currentLevel, last, bank);
    Require(bank <= std::max(IdleEarnings::MaxCoin(menu.currentLevel), Number<int>(body, "bank", 0)));
    menu.AddCoin(bank);
    Require(menu.Coin >= 0 && menu.Diamond >= 0 && menu.LevelCacheHeadKillCoin >= 0 &&
            menu.LevelCacheNormalKillCoin >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLogs();
    static const bool loaded = [] {
        GameDataLoader::LoadAll();
        return true;
    }();
    (void)loaded;
    static GameMenu* menu = new GameMenu();
    nlohmann::json body;
    GameConfig config;
    try {
        body = engine::BoundedJson::Parse(AsText(data, size));
        config = body.get<GameConfig>();
    } catch (const std::exception&) {
        return 0;
    }
    StaticDatas::ResetToDefaults();
    engine::Random::InitState(size);
    menu->Coin = menu->Diamond = 0;
    menu->LevelCacheHeadKillCoin = menu->LevelCacheNormalKillCoin = 0;
    menu->LevelCacheHeadKillCount = menu->LevelCacheNormalKillCount = 0;
    StaticDatas::KeepInRange(config);
    StaticDatas::Apply(config);
    GameConfig inForce = StaticDatas::InForce();
    Require(StaticDatas::KeepInRange(inForce) == 0);
    Play(*menu, body);
    return 0;
}

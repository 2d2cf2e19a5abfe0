#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/GameConfigTable.h"

// The unit of remote configuration: downloaded, cached and applied as a whole. Its
// fields after the two flags are the rows of PM_CONFIG_TUNABLES, at their defaults.
struct GameConfig {
    // A file that leaves out LevelAirDropProb gets this chance, not the built-in 0.65.
    static constexpr float kLevelAirDropProbWhenMissing = 0.3f;

    bool IsUpdateNow = false;
    bool IsUpdateEvery = false;
#define PM_GAME_CONFIG_FIELD(name, type, value, range) type name = value;
    PM_CONFIG_TUNABLES(PM_GAME_CONFIG_FIELD)
#undef PM_GAME_CONFIG_FIELD

    GameConfig() {
        LevelAirDropProb = kLevelAirDropProbWhenMissing;
    }
};

void to_json(nlohmann::json& j, const GameConfig& c);
// Rejects anything but an object and a value of the wrong type; ranges are checked
// where the record meets the values in force (StaticDatas::KeepInRange).
void from_json(const nlohmann::json& j, GameConfig& c);

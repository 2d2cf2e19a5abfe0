#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

// One spawn point's stream of enemies within a wave.
struct SpawnInfo {
    std::string Place;  // anchor name in the battle set
    int Total = 0;
    float Delay = 0.f;  // only a value above 0 waits
    float Interval = 0.f;
    std::string Actor;  // key of GameDataManager::ActorInfos
    bool IsAwaitDead = false;
    float MaxAwaitTime = 0.f;  // 0 or less: wait for the death without a cap
};

void to_json(nlohmann::json& j, const SpawnInfo& s);
void from_json(const nlohmann::json& j, SpawnInfo& s);

#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/SpawnInfo.h"

// One sub-level of play: waves in order, each wave a set of streams running side by side.
struct LevelInfo {
    std::vector<std::vector<SpawnInfo>> SpawnInfos;
};

void to_json(nlohmann::json& j, const LevelInfo& l);
void from_json(const nlohmann::json& j, LevelInfo& l);

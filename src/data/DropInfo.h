#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/DropType.h"

// One pickup, made at run time by the spawner or an air drop (never read from a file).
struct DropInfo {
    DropType Type = DropType::None;
    int RewardCount = 0;
    std::string PrefabPath;
    float Life = 0.f;
    bool IsHeadKill = false;
};

void to_json(nlohmann::json& j, const DropInfo& d);
void from_json(const nlohmann::json& j, DropInfo& d);
